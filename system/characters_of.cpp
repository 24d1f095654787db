/*
 * Turns code page bytes into code points even where some are broken: the whole text is tried
 * first, then one character at a time, and the result can be had as UTF-8.
 */
#include "system/characters_of.h"

#include "system/utf8.h"

namespace quillory {

namespace {

constexpr std::size_t kLongestCharacter = 4;

}  // namespace

std::u32string CharactersOf(CodePageText& codePage, std::string_view bytes, char32_t undefined) {
  std::u32string points;
  if (codePage.Decode(bytes, points)) return points;
  points.clear();
  std::u32string one;
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t length = 0;
    // The shortest run that decodes to exactly one point wins. In UTF-8, FF E3 81 82 gives the
    // undefined point for FF, then U+3042 from the next three bytes.
    for (std::size_t tried = 1; tried <= kLongestCharacter && i + tried <= bytes.size(); ++tried) {
      if (codePage.Decode(bytes.substr(i, tried), one) && one.size() == 1) {
        length = tried;
        break;
      }
    }
    points += length == 0 ? undefined : one[0];
    i += length == 0 ? 1 : length;
  }
  return points;
}

std::string TextInUtf8(CodePageText& codePage, std::string_view bytes) {
  std::string text;
  for (char32_t point : CharactersOf(codePage, bytes, U'\uFFFD')) AppendUtf8(point, text);
  return text;
}

// A pair that each code page of two-byte characters reads as one of them.
bool HoldsLongerCharacters(CodePageText& codePage) {
  std::u32string points;
  for (std::string_view pair : {"\x82\xA0", "\xB0\xA1", "\xC3\xA9"}) {
    // A single-byte code page reads a pair as two points, or fails on it.
    if (codePage.Decode(pair, points) && points.size() == 1) return true;
  }
  return false;
}

}  // namespace quillory
