/*
 * Recases a text in place, word by word. TitleCase first notes whether the whole text lacks
 * lower-case letters, then finds each run of word characters with InWord and lets the first
 * matching rule decide: Roman numeral, kept as written, joining word, plain capital. Only the case
 * of points changes, never their number, so positions stay valid throughout.
 */
#include "tidy/title_case.h"

#include <algorithm>
#include <string_view>

#include "system/code_page_text.h"

namespace quillory {

namespace {

bool InWord(const std::u32string& points, std::size_t i) {
  if (IsLetterOrDigit(points[i])) return true;
  // In "don't" the sign stands between two letters and belongs to the word; in "dogs' " it ends
  // it.
  bool apostrophe = points[i] == '\'' || points[i] == U'\u2019';
  return apostrophe && i > 0 && i + 1 < points.size() && IsLetterOrDigit(points[i - 1]) &&
         IsLetterOrDigit(points[i + 1]);
}

// A point counts as upper case when it has a different lower case, so digits and kana are neither
// upper nor lower.
bool IsUpper(char32_t point) { return LowerCaseOf(point) != point; }
bool IsLower(char32_t point) { return UpperCaseOf(point) != point; }
bool IsDigit(char32_t point) { return (point >= '0' && point <= '9') || (point >= U'\uFF10' && point <= U'\uFF19'); }

// The word in lower-case ASCII, empty when it holds anything else.
std::string AsciiLower(std::u32string_view word) {
  std::string lower;
  for (char32_t point : word) {
    if (point >= 0x80) return "";
    lower += static_cast<char>(LowerCaseOf(point));
  }
  return lower;
}

bool IsRomanNumeral(std::u32string_view word) {
  constexpr std::string_view kNumerals[] = {"ii",  "iii", "iv",   "vi",  "vii", "viii", "ix",  "xi",
                                            "xii", "xiii", "xiv", "xv",  "xvi", "xvii", "xviii", "xix",
                                            "xx",  "x",   "v"};
  // A word with a non-ASCII point comes back empty and matches no numeral. A lone "i" is not
  // listed, but Capitalize makes it "I" anyway.
  std::string lower = AsciiLower(word);
  return std::find(std::begin(kNumerals), std::end(kNumerals), lower) != std::end(kNumerals);
}

bool IsJoiningWord(std::u32string_view word) {
  constexpr std::string_view kJoining[] = {"of", "the", "and", "a", "an", "in", "on", "at", "to", "for", "vs"};
  std::string lower = AsciiLower(word);
  return std::find(std::begin(kJoining), std::end(kJoining), lower) != std::end(kJoining);
}

bool AllCapitals(std::u32string_view word) {
  int letters = 0;
  for (char32_t point : word) {
    if (IsLower(point)) return false;
    letters += IsUpper(point);
  }
  // Two capitals are needed, so that a single "A" in mixed text still reaches the joining-word
  // rule.
  return letters >= 2;
}

// The first word, and one behind ':', '-' or '(' (blanks between), begins a part of a title.
bool BeginsAPart(const std::u32string& points, std::size_t start) {
  for (std::size_t i = start; i > 0; --i) {
    char32_t before = points[i - 1];
    if (before == ' ') continue;
    return before == ':' || before == '-' || before == '(';
  }
  return true;
}

void Capitalize(std::u32string_view word, char32_t* out) {
  // `word` may view the same points as `out`: each one is read before it is overwritten.
  for (std::size_t i = 0; i < word.size(); ++i) out[i] = i == 0 ? UpperCaseOf(word[i]) : LowerCaseOf(word[i]);
}

}  // namespace

void TitleCase(std::u32string& points) {
  // Taken before anything changes. "THE LEGEND OF ZELDA" has no lower-case letter, so its capitals
  // carry no meaning and it becomes "The Legend of Zelda"; in "SNES music" the capitals of "SNES"
  // stay.
  bool shouting = std::none_of(points.begin(), points.end(), IsLower);
  for (std::size_t start = 0; start < points.size();) {
    if (!InWord(points, start)) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < points.size() && InWord(points, end)) ++end;
    std::u32string_view word(points.data() + start, end - start);
    char32_t* out = points.data() + start;
    // Tested first, since in a text of capitals "XIV" would otherwise end up as "Xiv".
    if (IsRomanNumeral(word)) {
      for (std::size_t i = 0; i < word.size(); ++i) out[i] = UpperCaseOf(word[i]);
    } else if (std::any_of(word.begin(), word.end(), IsDigit) || (!shouting && AllCapitals(word))) {
      // kept as written
    } else if (IsJoiningWord(word) && !BeginsAPart(points, start)) {
      for (std::size_t i = 0; i < word.size(); ++i) out[i] = LowerCaseOf(word[i]);
    } else {
      Capitalize(word, out);
    }
    start = end;
  }
}

}  // namespace quillory
