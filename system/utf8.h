#pragma once

#include <cstddef>

namespace quillory {

// Length of the well-formed UTF-8 character at `text` (of `left` bytes), or 0 when it is
// not one: overlong forms, surrogates and values beyond U+10FFFF are not.
inline std::size_t Utf8CharLength(const unsigned char* text, std::size_t left) {
  unsigned char lead = text[0];
  if (lead < 0x80) return 1;
  std::size_t length = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                     : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
  if (length == 0 || length > left) return 0;
  // The second byte's range narrows where the lead alone would allow forbidden values.
  unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
  unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
  if (text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if ((text[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The code point of the well-formed UTF-8 character at `text` of `length` bytes (as
// Utf8CharLength measured it).
inline char32_t DecodeUtf8(const unsigned char* text, std::size_t length) {
  if (length == 1) return text[0];
  char32_t point = text[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) point = point << 6 | (text[i] & 0x3F);
  return point;
}

// Appends `point` (a Unicode scalar value) to `out` in UTF-8.
template <typename String>
void AppendUtf8(char32_t point, String& out) {
  using Char = typename String::value_type;
  if (point < 0x80) {
    out += static_cast<Char>(point);
  } else if (point < 0x800) {
    out += static_cast<Char>(0xC0 | point >> 6);
    out += static_cast<Char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<Char>(0xE0 | point >> 12);
    out += static_cast<Char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<Char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<Char>(0xF0 | point >> 18);
    out += static_cast<Char>(0x80 | (point >> 12 & 0x3F));
    out += static_cast<Char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<Char>(0x80 | (point & 0x3F));
  }
}

}  // namespace quillory
