#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

inline constexpr int kHeaderSize = 256;

// Decodes the 256-byte header tag (either form) and the numbers in the file's name into `tag`.
void DecodeId666Header(SpcTag& tag, const uint8_t* header);

// Count of leading digits and '/' of a header field, or -1 when the run ends at a character
// other than NUL before `length`.
int ScanDigitField(const uint8_t* field, int length);

}  // namespace quillory
