/*
 * Expands a format into a bounded buffer, falling back to the current file name when some field
 * wrote '?' and none wrote a value, and scans formats for field codes without expanding them.
 */
#include "format/format_new_name.h"

#include "format/field_codes.h"
#include "format/name_formatter.h"
#include "format/strings.h"
#include "system/path.h"

namespace quillory {

FormatResult FormatNewName(const SpcTag& tag, char* out, const char* format, int32_t size) {
  return FormatNewName(tag, out, format, size, FieldShaping{});
}

FormatResult FormatNewName(const SpcTag& tag, char* out, const char* format, int32_t size,
                           const FieldShaping& shaping) {
  // Sizes -1, 0 and 1 leave no byte beside the NUL, so `out` stays untouched, without even a NUL.
  if (size >= -1 && size <= 1) return FormatNoRoom;
  NameFormatter formatter(tag, out, size);
  if (shaping.texts != nullptr) formatter.texts = shaping.texts;
  formatter.digits = shaping.digits < 0 ? 0 : shaping.digits > kMaxNumberDigits ? kMaxNumberDigits : shaping.digits;
  const int32_t result = ExpandFormat(formatter, format);
  // Both flag bits are set, 1 + 2; the name overwrites the '?' text, and a negative size pads it
  // with spaces.
  if (result == FormatNothingFound) {
    // Nothing came from the tags: keep the current file name.
    CopyBounded(out, AfterLastSeparator(tag.path), size);
  }
  return static_cast<FormatResult>(result);
}

namespace {

// Whether a field code of `format` is one that `wanted` takes.
template <class Wanted>
bool AnyFieldCode(const char* format, Wanted wanted) {
  for (const char* c = format; *c != '\0'; ++c) {
    if (*c != '%' || c[1] == '\0') continue;
    // A refused code needs no skip, as its letter is never a '%'.
    if (IsFieldCode(c[1]) && wanted(c[1])) return true;
    if (IsEscape(c[1])) ++c;  // the escaped character is text
  }
  return false;
}

}  // namespace

bool HoldsFieldCode(const char* format) {
  return AnyFieldCode(format, [](char) { return true; });
}

bool UsesFieldCode(const char* format, char code) {
  return AnyFieldCode(format, [code](char c) { return c == code; });
}

}  // namespace quillory
