#include "tidy/blanks.h"

namespace quillory {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void TrimBlanks(char* text) {
  char* out = text;
  bool blankBefore = false;
  for (const char* in = text; *in != '\0'; ++in) {
    if (IsBlank(*in)) {
      blankBefore = out != text;  // none in front of the first character
      continue;
    }
    if (blankBefore) *out++ = ' ';
    blankBefore = false;
    *out++ = *in;
  }
  *out = '\0';
}

}  // namespace quillory
