/*
 * Walks a format from left to right, copying text and handing field codes on, while one state
 * carries the positions and the flags that become the result.
 */
#include "format/name_formatter.h"

#include <cstring>

#include "format/field_codes.h"

namespace quillory {

NameFormatter::NameFormatter(const SpcTag& record, char* out, int32_t size)
    : tag(&record), outPos(out), formatPos(nullptr), flags(FlagNothingWritten), sectionDepth(0),
      texts(&record), digits(0) {
  const uint32_t room = size < 0 ? 0u - static_cast<uint32_t>(size) : static_cast<uint32_t>(size);
  // For size 12 this is out + 11, leaving 11 characters and the NUL.
  outLast = out + (room > 0 ? room - 1 : 0);
}

int32_t ExpandFormat(NameFormatter& formatter, const char* format) {
  ExpandRange(formatter, format, std::strlen(format));
  return formatter.flags;
}

void ExpandRange(NameFormatter& f, const char* text, size_t length) {
  const char* const end = text + length;
  f.formatPos = text;
  // Each step starts with at least one byte free before outLast, which the single-character writes
  // below rely on.
  while (f.formatPos < end && f.outPos < f.outLast) {
    const char c = *f.formatPos;
    if (c != '%') {
      *f.outPos++ = c;
      ++f.formatPos;
      continue;
    }
    // A '%' closing the range has no partner: the one behind it belongs to someone else.
    if (end - f.formatPos < 2) {
      *f.outPos++ = '%';
      f.formatPos = end;
      continue;
    }
    const char d = f.formatPos[1];
    f.formatPos += 2;
    if (IsEscape(d)) {
      *f.outPos++ = d;
    } else if (IsFieldCode(d)) {
      // This also moves formatPos past a section or width modifier, so the loop resumes behind it.
      RunFieldCode(f, FoldFieldCode(d));
    } else {
      *f.outPos++ = '%';
      --f.formatPos;  // `d` is read again as ordinary text
    }
  }
  *f.outPos = '\0';
}

}  // namespace quillory
