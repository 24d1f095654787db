#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tags/spc_tag.h"

namespace quillory {

// One field of a tag record as the command line shows it: a text (the engine's bytes) or
// a number.
struct TagField {
  const char* key;
  bool isText;
  std::string_view text;
  int64_t number;
};

// The fields that the record's source gives, in the order of the output: path and source
// always; the tag fields for an SPC file; the same but the file-name numbers for a save
// state.
std::vector<TagField> TagFieldsOf(const SpcTag& tag);

}  // namespace quillory
