#pragma once

#include <cstddef>

namespace quillory {

// A piece of a format that looks meant as a code but that the expansion takes as text (or
// drops), found without expanding: the names stay what they are, and a face may warn.
struct LiteralPiece {
  enum Kind {
    UnknownCode,      // '%' before a character that is neither a field code nor an escape: both written
    LonePercent,      // '%' closing the format or a part of a section: written
    UnclosedSection,  // '[' behind a field code that no ']' closes: written
    EmptyWidth,       // '<', '=' or '>' behind a field code without digits: dropped
  };
  Kind kind;
  std::size_t at;      // byte offset in the format
  std::size_t length;  // bytes of the piece
};

// The pieces of `format` in the order the expansion meets them (a section's IF part before
// its ELSE part), at most `room` of them stored in `pieces`; returns how many there are.
// Allocates nothing.
std::size_t FindLiteralPieces(const char* format, LiteralPiece* pieces, std::size_t room);

}  // namespace quillory
