#pragma once

#include <cstdint>

namespace quillory {

// Text operations on NUL-terminated 8-bit text, shared by the whole program.

// Position just behind the last `ch` in `text`, or `text` itself when there is none.
const char* AfterLastChar(const char* text, char ch);
char* AfterLastChar(char* text, char ch);

// Copies `src` with its NUL; returns the position of the copied NUL in `dst`.
char* CopyString(char* dst, const char* src);

// Copies at most abs(n) - 1 characters of `src` and a NUL; a negative `n` pads with spaces
// to exactly abs(n) - 1 characters. n == 0 writes nothing. Returns the position of the NUL
// written (or `dst` for n == 0).
char* CopyBounded(char* dst, const char* src, int32_t n);

}  // namespace quillory
