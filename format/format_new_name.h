#pragma once

#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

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

// The most digits a number may be asked to have: a padded track and its letter still fit the
// engine's 12-byte scratch.
inline constexpr int32_t kMaxNumberDigits = 9;

// How a face shapes the fields on their way out, around the format: each text field's value
// from `texts` (a copy of the record, changed by the face; whether a field is present is still
// read from the record itself, so a section chooses as it would), and the discs and tracks with
// at least `digits` digits. The zero value writes what the plain format writes.
struct FieldShaping {
  const SpcTag* texts = nullptr;  // null: the record's own
  int32_t digits = 0;             // 0 to kMaxNumberDigits
};

FormatResult FormatNewName(const SpcTag& tag, char* out, const char* format, int32_t size,
                           const FieldShaping& shaping);

// Whether `format` holds a field code anywhere, read as the expansion reads it ("%%2" is
// the text "%2"). A format without one is literal text, the same for every file.
bool HoldsFieldCode(const char* format);

// Whether `format` holds the field code `code` anywhere, read the same way.
bool UsesFieldCode(const char* format, char code);

}  // namespace quillory
