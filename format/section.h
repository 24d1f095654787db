#pragma once

#include <cstddef>

#include "format/name_formatter.h"

namespace quillory {

// Measures the section '[IF|ELSE]' at `text`, a position directly behind a field code.
// Returns its length from '[' to ']' inclusive, or 0 when no terminated section starts there;
// the part lengths are meaningful only for a non-zero result.
size_t MeasureSection(const char* text, size_t& ifLength, size_t& elseLength);

// Expands the part of the section at formatPos that `present` chooses and moves formatPos
// behind it. Returns false, changing nothing, when no section stands there.
bool ExpandSection(NameFormatter& formatter, bool present);

}  // namespace quillory
