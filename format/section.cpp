#include "format/section.h"

#include "format/field_codes.h"

namespace quillory {

// Measured in one pass with a depth count instead of a recursive call per nested section: the
// stack stays flat however long the format, and an unterminated nested section ends the
// measuring at once (it leaves every section around it unterminated anyway), where measuring
// it again at each level would take exponential time.
size_t MeasureSection(const char* text, size_t& ifLength, size_t& elseLength) {
  ifLength = 0;
  elseLength = 0;
  if (*text != '[') return 0;
  const char* bar = nullptr;
  size_t nested = 0;
  for (const char* p = text + 1;;) {
    const char c = *p;
    if (c == '\0') return 0;
    if (c == '%') {
      const char d = p[1];
      if (d == '\0') return 0;
      p += 2;
      if (*p == '[' && IsFieldCode(d)) {
        ++nested;
        ++p;
      }
      continue;
    }
    if (c == ']') {
      if (nested == 0) {
        const size_t total = static_cast<size_t>(p - text) + 1;
        if (bar == nullptr) {
          ifLength = total - 2;
        } else {
          ifLength = static_cast<size_t>(bar - text) - 1;
          elseLength = static_cast<size_t>(p - bar) - 1;
        }
        return total;
      }
      --nested;
    } else if (c == '|' && nested == 0 && bar == nullptr) {
      bar = p;
    }
    ++p;
  }
}

bool ExpandSection(NameFormatter& f, bool present) {
  if (f.sectionDepth >= kMaxSectionDepth) return false;
  size_t ifLength = 0;
  size_t elseLength = 0;
  const size_t total = MeasureSection(f.formatPos, ifLength, elseLength);
  if (total == 0) return false;
  NameFormatter part = f;
  ++part.sectionDepth;
  if (present) {
    ExpandRange(part, f.formatPos + 1, ifLength);
  } else {
    ExpandRange(part, f.formatPos + ifLength + 2, elseLength);
  }
  f.formatPos += total;
  f.outPos = part.outPos;
  f.flags = part.flags;
  return true;
}

}  // namespace quillory
