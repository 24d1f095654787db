#include "format/strings.h"

#include <cstring>

namespace quillory {

// The C library's search: every preview looks for the last separator of each full name.
const char* AfterLastChar(const char* text, char ch) {
  const char* last = ch == '\0' ? nullptr : std::strrchr(text, ch);
  return last == nullptr ? text : last + 1;
}

char* AfterLastChar(char* text, char ch) {
  return const_cast<char*>(AfterLastChar(static_cast<const char*>(text), ch));
}

char* CopyString(char* dst, const char* src) {
  while ((*dst = *src) != '\0') {
    ++dst;
    ++src;
  }
  return dst;
}

char* CopyBounded(char* dst, const char* src, int32_t n) {
  // Negated in unsigned arithmetic: abs(INT32_MIN) does not fit in int32_t.
  const uint32_t size = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  if (size == 0) return dst;
  uint32_t left = size - 1;
  while (left > 0 && *src != '\0') {
    *dst++ = *src++;
    --left;
  }
  if (n < 0) {
    for (; left > 0; --left) *dst++ = ' ';
  }
  *dst = '\0';
  return dst;
}

}  // namespace quillory
