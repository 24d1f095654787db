#pragma once

#include "format/field_code_table.h"
#include "format/name_formatter.h"

namespace quillory {

// A field code's letter in lower case: bit 5 set, which leaves the digits as they are.
inline char FoldFieldCode(char d) { return FoldedLetter(d); }

inline bool IsFieldCode(char d) { return kIsFieldCodeByte[static_cast<unsigned char>(d)]; }

// '%' in front of one of these writes it as it stands.
inline bool IsEscape(char d) {
  switch (d) {
    case '%':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|':
      return true;
    default:
      return false;
  }
}

// Writes the field of the folded `code`; formatPos stands directly behind the code.
void RunFieldCode(NameFormatter& formatter, char code);

// Writes one field: its section, its value, the date text in place of a missing date, or '?'.
// `numberFormat` is printed with `a`, `b`, `c`; otherwise `text` is the value.
void EmitField(NameFormatter& formatter, bool present, const char* text, const char* numberFormat,
               int a = 0, int b = 0, int c = 0);

}  // namespace quillory
