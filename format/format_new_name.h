#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

enum FormatResult : int {
  FormatOk = 0,
  FormatNoField = 1,
  FormatSomeMissing = 2,
  FormatNothingFound = 3,
  FormatNoRoom = 4,
};

inline constexpr char kDefaultFormat[] = "%8[%8|%E[%E]]%9[%9 - |%F[%F - ]]%2";
inline constexpr int kFormatTextSize = 64;  // at most 63 characters and a NUL

// Expands `format` against `tag` into `out`, whose room in bytes (NUL included) is abs(size).
// Allocates nothing and writes nothing outside out[0 .. abs(size) - 1].
FormatResult FormatNewName(const SpcTag& tag, char* out, const char* format, int32_t size);

// Whether `format` holds a field code anywhere, read as the expansion reads it ("%%2" is
// the text "%2"). A format without one is literal text, the same for every file.
bool HoldsFieldCode(const char* format);

// Whether `format` holds the field code `code` anywhere, read the same way.
bool UsesFieldCode(const char* format, char code);
