/*
 * Walks the field table in its own order and turns each entry that the tag's source can supply
 * into a key with either a text or a number.
 */
#include "apps/cli/output/tag_fields.h"

#include "format/field_code_table.h"

namespace quillory {

namespace {

bool Holds(const SpcTag& tag, FieldHeld held) {
  const bool tagged = tag.source == SourceSpc || tag.source == SourceSpcExtended || tag.source == SourceSaveState;
  switch (held) {
    case FieldHeld::kAlways: return true;
    case FieldHeld::kTagged: return tagged;
    case FieldHeld::kTaggedNotState: return tagged && tag.source != SourceSaveState;
  }
  return false;
}

}  // namespace

std::vector<TagField> TagFieldsOf(const SpcTag& tag) {
  std::vector<TagField> fields;
  for (const TagFieldInfo& field : kTagFields) {
    if (field.key == nullptr || !Holds(tag, field.held)) continue;
    // The entry's text function decides the kind; the member that is not used stays empty or 0.
    if (field.text != nullptr) {
      fields.push_back({field.key, true, field.text(tag), 0});
    } else {
      fields.push_back({field.key, false, {}, field.number(tag)});
    }
  }
  return fields;
}

}  // namespace quillory
