#include "format/literal_pieces.h"

#include <cstring>

#include "format/field_codes.h"
#include "format/section.h"
#include "tags/ascii.h"

namespace quillory {

namespace {

struct Finder {
  const char* format;
  LiteralPiece* pieces;
  std::size_t room;
  std::size_t count = 0;

  void Add(LiteralPiece::Kind kind, const char* at, std::size_t length) {
    if (count < room) pieces[count] = {kind, static_cast<std::size_t>(at - format), length};
    ++count;
  }

  // Behind a field code, as the expansion reads it: a section, else a width modifier.
  const char* AfterFieldCode(const char* p, int depth) {
    if (*p == '[') {
      std::size_t ifLength = 0, elseLength = 0;
      std::size_t total = depth < kMaxSectionDepth ? MeasureSection(p, ifLength, elseLength) : 0;
      if (total == 0) {
        Add(LiteralPiece::UnclosedSection, p, 1);
        return p;  // read again as text
      }
      Walk(p + 1, ifLength, depth + 1);
      Walk(p + ifLength + 2, elseLength, depth + 1);
      return p + total;
    }
    if (*p == '<' || *p == '=' || *p == '>') {
      if (!IsAsciiDigit(static_cast<uint8_t>(p[1]))) Add(LiteralPiece::EmptyWidth, p, 1);
      ++p;
      while (IsAsciiDigit(static_cast<uint8_t>(*p))) ++p;
    }
    return p;
  }

  // The same steps as the expansion of a range.
  void Walk(const char* text, std::size_t length, int depth) {
    const char* const end = text + length;
    for (const char* p = text; p < end;) {
      if (*p != '%') {
        ++p;
      } else if (end - p < 2) {
        Add(LiteralPiece::LonePercent, p, 1);
        ++p;
      } else if (IsEscape(p[1])) {
        p += 2;
      } else if (IsFieldCode(p[1])) {
        p = AfterFieldCode(p + 2, depth);
      } else {
        Add(LiteralPiece::UnknownCode, p, 2);
        ++p;  // the character behind is read again as text
      }
    }
  }
};

}  // namespace

std::size_t FindLiteralPieces(const char* format, LiteralPiece* pieces, std::size_t room) {
  Finder finder{format, pieces, room};
  finder.Walk(format, std::strlen(format), 0);
  return finder.count;
}

}  // namespace quillory
