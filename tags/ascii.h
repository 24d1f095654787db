#pragma once

#include <cstdint>

namespace quillory {

// ASCII classes of 8-bit text, by value: no locale may change what a header field, a file
// name or a format means.
inline bool IsAsciiDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// A track letter as the record holds it: 'A' to 'Z' made lower case, 'a' to 'z' as they
// stand, 0 for any other byte.
inline char TrackLetterOf(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
  if (c >= 'a' && c <= 'z') return char(c);
  return 0;
}

}  // namespace quillory
