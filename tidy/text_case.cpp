#include "tidy/text_case.h"

#include <cstring>
#include <string>
#include <vector>

#include "tidy/title_case.h"

namespace quillory {

namespace {

constexpr std::size_t kLongestCharacter = 4;
constexpr char32_t kNoCharacter = U'\uFFFF';  // a byte that is no character: it ends a word

// `points` in `textCase`, as Unicode gives it.
void ApplyCase(std::u32string& points, TextCase textCase) {
  if (textCase == TextCase::Title) {
    TitleCase(points);
    return;
  }
  for (char32_t& point : points) {
    if (point != kNoCharacter) point = textCase == TextCase::Upper ? UpperCaseOf(point) : LowerCaseOf(point);
  }
}

// The point in its new case where the code page holds it, else as it was.
char32_t Holdable(char32_t point, char32_t changed, CodePageText& engine) {
  if (changed == point) return point;
  if (changed < 0x80 && point < 0x80) return changed;
  std::string bytes;
  return engine.Encode(std::u32string_view(&changed, 1), bytes) ? changed : point;
}

// The whole text is of the code page: its points change, and are written back together.
bool ChangeDecoded(const std::string& text, std::string& out, TextCase textCase, CodePageText& engine) {
  std::u32string points;
  if (!engine.Decode(text, points)) return false;
  std::u32string changed = points;
  ApplyCase(changed, textCase);
  for (std::size_t i = 0; i < points.size(); ++i) points[i] = Holdable(points[i], changed[i], engine);
  return engine.Encode(points, out);
}

// A text with bytes that are no character: each character found is changed alone, and
// every other byte stays.
void ChangeEach(const std::string& text, std::string& out, TextCase textCase, CodePageText& engine) {
  std::u32string points;
  std::vector<std::size_t> lengths;
  std::u32string one;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    for (std::size_t tried = 1; tried <= kLongestCharacter && i + tried <= text.size(); ++tried) {
      if (engine.Decode(std::string_view(text).substr(i, tried), one) && one.size() == 1) {
        length = tried;
        break;
      }
    }
    points += length == 0 ? kNoCharacter : one[0];
    lengths.push_back(length == 0 ? 1 : length);
    i += lengths.back();
  }
  std::u32string changed = points;
  ApplyCase(changed, textCase);
  std::size_t at = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::string bytes;
    char32_t point = points[i] == kNoCharacter ? kNoCharacter : Holdable(points[i], changed[i], engine);
    if (point != points[i] && engine.Encode(std::u32string_view(&point, 1), bytes)) {
      out += bytes;
    } else {
      out.append(text, at, lengths[i]);
    }
    at += lengths[i];
  }
}

// Plain ASCII, which every code page the engine takes holds as it is: changed in place,
// without asking the code page.
bool ChangeAscii(char* text, TextCase textCase) {
  std::u32string points;
  for (const char* c = text; *c != '\0'; ++c) {
    if ((*c & 0x80) != 0) return false;
    points += static_cast<char32_t>(*c);
  }
  ApplyCase(points, textCase);
  for (std::size_t i = 0; i < points.size(); ++i) text[i] = static_cast<char>(points[i]);
  return true;
}

}  // namespace

void ChangeCase(char* text, std::size_t size, TextCase textCase, CodePageText& engine) {
  if (textCase == TextCase::AsIs || size == 0) return;
  if (ChangeAscii(text, textCase)) return;
  std::string before(text);
  std::string after;
  if (!ChangeDecoded(before, after, textCase, engine)) {
    after.clear();
    ChangeEach(before, after, textCase, engine);
  }
  // A character may take more bytes in its other case: what no longer fits is left out,
  // whole characters only.
  if (after.size() > size - 1) {
    std::u32string points;
    std::size_t end = size - 1;
    for (std::size_t back = 0; back < kLongestCharacter && end > back; ++back) {
      if (engine.Decode(std::string_view(after).substr(0, end - back), points)) {
        end -= back;
        break;
      }
    }
    after.resize(end);
  }
  std::memcpy(text, after.c_str(), after.size() + 1);
}

}  // namespace quillory
