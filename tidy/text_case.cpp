#include "tidy/text_case.h"

#include <cstring>
#include <string>

namespace {

constexpr std::size_t kLongestCharacter = 4;

bool KeepsWord(char32_t point) { return point == '\'' || point == U'\u2019'; }

struct CaseWalk {
  TextCase textCase;
  bool inWord = false;

  char32_t Next(char32_t point) {
    if (!IsLetterOrDigit(point)) {
      if (!KeepsWord(point)) inWord = false;
      return point;
    }
    bool upper = textCase == TextCase::Upper || (textCase == TextCase::Title && !inWord);
    inWord = true;
    return upper ? UpperCaseOf(point) : LowerCaseOf(point);
  }
};

// The point in its new case where the code page holds it, else as it was.
char32_t Holdable(char32_t point, char32_t changed, CodePageText& engine) {
  if (changed == point) return point;
  if (changed < 0x80 && point < 0x80) return changed;
  std::string bytes;
  return engine.Encode(std::u32string_view(&changed, 1), bytes) ? changed : point;
}

// The whole text is of the code page: its points change, and are written back together.
bool ChangeDecoded(const std::string& text, std::string& out, CaseWalk& walk, CodePageText& engine) {
  std::u32string points;
  if (!engine.Decode(text, points)) return false;
  for (char32_t& point : points) point = Holdable(point, walk.Next(point), engine);
  return engine.Encode(points, out);
}

// A text with bytes that are no character: each character found is changed alone.
void ChangeEach(const std::string& text, std::string& out, CaseWalk& walk, CodePageText& engine) {
  std::u32string point;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 0;
    for (std::size_t tried = 1; tried <= kLongestCharacter && i + tried <= text.size(); ++tried) {
      if (engine.Decode(std::string_view(text).substr(i, tried), point) && point.size() == 1) {
        length = tried;
        break;
      }
    }
    if (length == 0) {  // no character: its byte stays, and ends a word
      walk.inWord = false;
      out += text[i++];
      continue;
    }
    std::string bytes;
    char32_t changed = Holdable(point[0], walk.Next(point[0]), engine);
    if (changed != point[0] && engine.Encode(std::u32string_view(&changed, 1), bytes)) {
      out += bytes;
    } else {
      out.append(text, i, length);
    }
    i += length;
  }
}

// Plain ASCII, which every code page the engine takes holds as it is: changed in place,
// without asking the code page.
bool ChangeAscii(char* text, TextCase textCase) {
  for (const char* c = text; *c != '\0'; ++c) {
    if ((*c & 0x80) != 0) return false;
  }
  CaseWalk walk{textCase};
  for (char* c = text; *c != '\0'; ++c) *c = static_cast<char>(walk.Next(static_cast<unsigned char>(*c)));
  return true;
}

}  // namespace

void ChangeCase(char* text, std::size_t size, TextCase textCase, CodePageText& engine) {
  if (textCase == TextCase::AsIs || size == 0) return;
  if (ChangeAscii(text, textCase)) return;
  std::string before(text);
  std::string after;
  CaseWalk walk{textCase};
  if (!ChangeDecoded(before, after, walk, engine)) {
    after.clear();
    walk = CaseWalk{textCase};
    ChangeEach(before, after, walk, engine);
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
