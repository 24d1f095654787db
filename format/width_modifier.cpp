#include <cstddef>
#include <cstdint>

#include "format/name_formatter.h"
#include "format/strings.h"
#include "tags/ascii.h"

namespace quillory {

namespace {

struct WidthModifier {
  char kind;       // '<', '=', '>' or 0 for none
  uint32_t width;  // saturates; 0 means none
};

WidthModifier ReadWidthModifier(NameFormatter& f) {
  WidthModifier modifier{0, 0};
  const char m = *f.formatPos;
  if (m != '<' && m != '=' && m != '>') return modifier;
  modifier.kind = m;
  const char* p = f.formatPos + 1;
  for (; IsAsciiDigit(uint8_t(*p)); ++p) {
    const uint32_t digit = static_cast<uint32_t>(*p - '0');
    // Any width past the room acts as the room, so saturating loses nothing.
    modifier.width =
        modifier.width > (UINT32_MAX - 9) / 10 ? UINT32_MAX : modifier.width * 10 + digit;
  }
  f.formatPos = p;
  return modifier;
}

// CopyBounded's count for at most `chars` characters. A positive count cannot say 2^31, which
// only the room of a buffer of abs(INT32_MIN) bytes reaches; one fewer changes nothing there,
// as no value is that long.
int32_t CutCount(size_t chars) {
  return chars >= static_cast<size_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(chars + 1);
}

// CopyBounded's count for exactly `chars` characters, padded; chars < 2^31 always holds.
int32_t PadCount(size_t chars) { return static_cast<int32_t>(-static_cast<int64_t>(chars) - 1); }

// Whether `value` holds more than `count` characters, reading no further than needed.
bool IsLongerThan(const char* value, size_t count) {
  for (size_t i = 0; i <= count; ++i) {
    if (value[i] == '\0') return false;
  }
  return true;
}

}  // namespace

void SkipWidthModifier(NameFormatter& formatter) { ReadWidthModifier(formatter); }

void CopyField(NameFormatter& f, const char* value) {
  const WidthModifier modifier = ReadWidthModifier(f);
  const size_t room = static_cast<size_t>(f.outLast - f.outPos);  // at least 1
  if (modifier.width == 0) {
    f.outPos = CopyBounded(f.outPos, value, CutCount(room));
    return;
  }
  const size_t width = modifier.width < room ? modifier.width : room;
  switch (modifier.kind) {
    case '<':
      f.outPos = CopyBounded(f.outPos, value, CutCount(width));
      break;
    case '=':
      f.outPos = CopyBounded(f.outPos, value, PadCount(width));
      break;
    default:  // '>': pad up to the width, then whatever of the rest still fits
      f.outPos = CopyBounded(f.outPos, value, PadCount(width));
      if (IsLongerThan(value, width)) {
        const size_t left = static_cast<size_t>(f.outLast - f.outPos);
        f.outPos = CopyBounded(f.outPos, value + width, CutCount(left));
      }
      break;
  }
}

}  // namespace quillory
