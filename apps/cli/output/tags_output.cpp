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

std::string NumberText(const TagField& field) {
  std::string text = std::to_string(field.number);
  if (std::string_view(field.key) == "source") text += std::string(" (") + SourceName(field.number) + ")";
  if (std::string_view(field.key) == "fileTrackLetter" && field.number != 0) {
    text += std::string(" (") + static_cast<char>(field.number) + ")";
  }
  return text;
}

}  // namespace

void AppendTagsJson(const SpcTag& tag, const char* encoding, std::string& out) {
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

void AppendTagsTable(const SpcTag& tag, NameCodec& codec, const char* encoding, std::string& out) {
  std::vector<TagField> fields = TagFieldsOf(tag);
  out += TerminalText(codec, fields[0].text) + '\n';
  std::vector<TextRow> rows;
  for (size_t i = 1; i < fields.size(); ++i) {
    const TagField& field = fields[i];
    rows.push_back({"  " + std::string(field.key),
                    field.isText ? TerminalText(codec, field.text) : NumberText(field)});
  }
  if (encoding != nullptr) rows.push_back({"  encoding", encoding});
  AppendTextTable(rows, out);
  out += '\n';
}
