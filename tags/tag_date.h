#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

// Reads `tag.dateText` as month/day/year and stores the date when it parses and is valid;
// `dateText` keeps the text otherwise.
void ApplyTextDate(SpcTag& tag);

// Checks a dump date and stores it when valid; false (and nothing changed) otherwise.
bool SetTagDate(SpcTag& tag, uint32_t year, uint8_t month, uint8_t day);

}  // namespace quillory
