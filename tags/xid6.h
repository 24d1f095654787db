#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

// Decodes the items of an extended tag's data (behind the "xid6" id and size).
// True when the items fill `length` exactly.
bool DecodeExtendedTag(SpcTag& tag, const uint8_t* data, int32_t length);

}  // namespace quillory
