/*
 * Writes one tag record as a JSON line or as a block for the terminal, both from the same field
 * list, so a new field shows up in both. The table adds what a person needs: the format code
 * beside each key and words behind some numbers. The encoding is no field of the record and is
 * appended last, when there is one.
 */
#include "apps/cli/output/tags_output.h"

#include "core/json_text.h"
#include "apps/cli/output/tag_fields.h"
#include "apps/cli/output/terminal_text.h"
#include "apps/cli/output/text_table.h"

namespace {

const char* SourceName(int32_t source) {
  switch (source) {
    case SourceUnreadable: return "unreadable";
    case SourceSpc: return "SPC";
    case SourceSpcExtended: return "SPC with extended tag";
    case SourceSaveState: return "save state";
    default: return "unknown";
  }
}

// The format's code that writes a field, where one does.
const char* FieldCodeOf(std::string_view key) {
  // The keys must match those of the field list letter for letter; one without an entry gets an
  // empty code cell. Several fields can share a code, as the date's text and its three numbers do.
  constexpr std::pair<std::string_view, const char*> kCodes[] = {
      {"song", "%2"},          {"game", "%3"},           {"artist", "%4"},        {"publisher", "%5"},
      {"copyrightYear", "%6"}, {"ostTitle", "%7"},       {"ostDisc", "%8"},       {"ostTrack", "%9"},
      {"dumper", "%A"},        {"dateText", "%B"},       {"dateYear", "%B"},      {"dateMonth", "%B"},
      {"dateDay", "%B"},       {"emulator", "%C"},       {"comments", "%D"},      {"fileDisc", "%E"},
      {"fileTrackNumber", "%F"}, {"fileTrackLetter", "%F"},
  };
  for (const auto& [name, code] : kCodes) {
    if (name == key) return code;
  }
  return "";
}

std::string NumberText(const TagField& field) {
  std::string text = std::to_string(field.number);
  if (std::string_view(field.key) == "source") text += std::string(" (") + SourceName(field.number) + ")";
  // Letter 65 is shown as "65 (A)". Zero stays a bare "0", since its character would put a NUL
  // into the cell.
  if (std::string_view(field.key) == "fileTrackLetter" && field.number != 0) {
    text += std::string(" (") + static_cast<char>(field.number) + ")";
  }
  return text;
}

}  // namespace

void AppendTagsJson(const SpcTag& tag, const char* encoding, std::string& out) {
  // The ordered kind keeps the keys as they are added; nlohmann's plain json would sort them by
  // name.
  nlohmann::ordered_json object;
  for (const TagField& field : TagFieldsOf(tag)) {
    if (field.isText) {
      object[field.key] = BytesAsCodePoints(field.text);
    } else {
      object[field.key] = field.number;
    }
  }
  if (encoding != nullptr) object["encoding"] = encoding;
  AppendJsonLine(object, out);
}

void AppendTagsTable(const SpcTag& tag, NameCodec& codec, const char* encoding, std::size_t width,
                     std::string& out) {
  std::vector<TagField> fields = TagFieldsOf(tag);
  std::string path = TerminalText(codec, fields[0].text);
  // The path stands outside the table, so a long one does not widen a column. It is cut to the
  // terminal here, and stays whole at width 0.
  out += (width > 0 ? ShortenInTheMiddle(path, width) : path) + '\n';
  std::vector<TextCells> rows;
  // Starts at 1 because field 0, the path, is already written.
  for (size_t i = 1; i < fields.size(); ++i) {
    const TagField& field = fields[i];
    const char* code = FieldCodeOf(field.key);
    rows.push_back({"  " + std::string(field.key), code, field.isText ? TerminalText(codec, field.text) : NumberText(field)});
  }
  // Added before the table is laid out, so that it lines up with the fields.
  if (encoding != nullptr) rows.push_back({"  encoding", "", encoding});
  AppendTextTable(rows, out, width);
  out += '\n';
}
