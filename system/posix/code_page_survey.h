#pragma once

#include <bitset>
#include <cstddef>

#include <iconv.h>

namespace quillory {

// The two-byte characters of a code page, by their bytes: bit (first << 8 | second).
using DoubleByteCharacters = std::bitset<0x10000>;

// Whether a code page (the converter from it to UTF-8) is safe for file names: no byte
// from 0x80 up, alone or as the start of a two-byte character, stands for ASCII or NUL,
// and every ASCII byte stands for itself without any shift state. `pairs` receives the
// code page's two-byte characters.
// `undefined` receives the single bytes from 0x80 up that stand for nothing or for a
// control, in a code page of single bytes (none in one of longer characters).
bool SurveyCodePage(iconv_t toUtf8, DoubleByteCharacters& pairs, std::bitset<0x100>& undefined);

// Bytes of the character at `text` (NUL-terminated, not at its end), by `pairs`.
inline std::size_t CharacterLengthIn(const DoubleByteCharacters& pairs, const char* text) {
  auto first = static_cast<unsigned char>(text[0]);
  auto second = static_cast<unsigned char>(text[1]);
  return first >= 0x80 && second != 0 && pairs[first << 8 | second] ? 2 : 1;
}

}  // namespace quillory
