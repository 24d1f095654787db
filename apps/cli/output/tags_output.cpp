/*
 * Turns one tag record into output, either a JSON line or a block for the terminal. Both forms
 * take their fields from TagFieldsOf and decode texts through the same code page, but print the
 * path from the caller's file name. JSON keeps numbers as stored, while the table also runs them
 * through the name format to show what a code would write.
 */
#include "apps/cli/output/tags_output.h"

#include "journal/json_text.h"
#include "format/field_code_table.h"
#include "format/format_new_name.h"
#include "format/name_formatter.h"
#include "apps/cli/output/tag_fields.h"
#include "apps/cli/output/terminal_text.h"
#include "apps/cli/output/text_table.h"
#include "system/characters_of.h"
#include "system/platform.h"

namespace quillory {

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
std::string FieldCodeOf(std::string_view key) {
  for (const TagFieldInfo& field : kTagFields) {
    // A letter of 0 marks a field without a code, which leaves its cell empty.
    if (field.key != nullptr && field.key == key && field.letter != 0) return std::string{'%', field.letter};
  }
  return "";
}

// What the format writes for a number its code writes (the code alone), the stored number
// beside it where that differs; the number alone where the field is missing.
std::string NumberText(const TagField& field, const SpcTag& tag) {
  std::string text = std::to_string(field.number);
  for (const TagFieldInfo& info : kTagFields) {
    // Entries that the format does not write are passed over, so their numbers reach the plain
    // text below the loop.
    if (info.key == nullptr || info.key != std::string_view(field.key) || info.writing == FieldWriting::kNone) continue;
    char written[kPathSize];
    const char code[] = {'%', info.letter, '\0'};
    const int result = FormatNewName(tag, written, code, sizeof written);
    if ((result & FlagFieldMissing) != 0) return text;
    std::string shown = BytesAsCodePoints(written);  // the copyright sign is 0xA9, Windows-1252's
    // If the code writes 05 for a stored 5, the cell reads 05 (5); if it writes 5, the number
    // stands alone.
    return shown == text ? text : shown + " (" + text + ")";
  }
  if (std::string_view(field.key) == "source") text += std::string(" (") + SourceName(field.number) + ")";
  // A stored 65 reads 65 (A). 0 is left bare, since appending it would put a NUL character into
  // the text.
  if (std::string_view(field.key) == "fileTrackLetter" && field.number != 0) {
    text += std::string(" (") + static_cast<char>(field.number) + ")";
  }
  return text;
}

// Each text as UTF-8 for the terminal and JSON, the path as the file system holds it.
std::string ShownText(const ShownTags& shown, const TagField& field) {
  return TextInUtf8(shown.codePage, field.text);
}

std::string Hex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // Unsigned, so that a byte from 0x80 up cannot give a negative index; 0xA9 becomes a9, high half
  // first.
  for (unsigned char byte : bytes) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
  }
  return hex;
}

}  // namespace

void AppendTagsJson(const ShownTags& shown, std::string& out) {
  std::string converted;
  JsonLine line;
  line.AddName("path", FileSystemNameAsUtf8(std::string(shown.fileName), converted));
  nlohmann::ordered_json bytes = nlohmann::ordered_json::object();
  std::vector<TagField> fields = TagFieldsOf(shown.tag);
  // Starts at 1 because TagFieldsOf puts the path first, and the path is already written above.
  for (std::size_t i = 1; i < fields.size(); ++i) {
    const TagField& field = fields[i];
    if (field.isText) {
      line.AddText(field.key, ShownText(shown, field));
      // Taken from the tag's bytes before decoding, so that bytes which all decode to U+FFFD can
      // still be told apart.
      if (shown.withBytes) bytes[field.key] = Hex(field.text);
    } else {
      line.AddNumber(field.key, field.number);
    }
  }
  line.AddText("encoding", shown.encoding);
  // A record with no text besides its path gets no bytes object, rather than an empty one.
  if (shown.withBytes && !bytes.empty()) line.Add("bytes", bytes);
  line.AppendTo(out);
}

void AppendTagsTable(const ShownTags& shown, std::size_t width, std::string& out) {
  std::vector<TagField> fields = TagFieldsOf(shown.tag);
  std::string converted;
  std::string path = TerminalName(FileSystemNameAsUtf8(std::string(shown.fileName), converted));
  // ShortenInTheMiddle returns an empty string for width 0, so output without a terminal width
  // must bypass it.
  out += (width > 0 ? ShortenInTheMiddle(path, width) : path) + '\n';
  std::vector<TextCells> rows;
  for (size_t i = 1; i < fields.size(); ++i) {
    const TagField& field = fields[i];
    std::string code = FieldCodeOf(field.key);
    rows.push_back({"  " + std::string(field.key), code,
                    field.isText ? TerminalName(ShownText(shown, field)) : NumberText(field, shown.tag)});
  }
  rows.push_back({"  encoding", "", shown.encoding});
  AppendTextTable(rows, out, width);
  out += '\n';
}

}  // namespace quillory
