#pragma once

#include <cstddef>
#include <cstdint>

#include "tags/spc_tag.h"

namespace quillory {

// Result bits of an expansion; a finished expansion's flags are its FormatResult.
enum FormatFlag : int32_t {
  FlagNothingWritten = 1,  // no field value copied yet
  FlagFieldMissing = 2,    // some field wrote '?'
};

// Sections nested deeper than this are read as plain text. Each level costs a few stack
// frames, and the format's length is not limited, so an unbounded depth could exhaust the
// stack; a format needs more than 250 characters to reach this depth.
inline constexpr int32_t kMaxSectionDepth = 64;

// The state of one expansion. A section expands its chosen part on a copy.
struct NameFormatter {
  NameFormatter(const SpcTag& tag, char* out, int32_t size);

  const SpcTag* tag;
  char* outPos;           // where the next character goes
  char* outLast;          // the buffer's last byte: the latest place for the final NUL
  const char* formatPos;  // next format character; set by ExpandRange
  int32_t flags;
  int32_t sectionDepth;   // sections around the range being expanded
  const SpcTag* texts;    // where text fields' values are read: `tag` unless a face shapes them
  int32_t digits;         // discs and tracks have at least this many digits (0: as they are)
};

// Expands the whole NUL-terminated format; returns the flags.
int32_t ExpandFormat(NameFormatter& formatter, const char* format);

// Expands `length` format characters from `text`, then writes a NUL at outPos (which stays).
void ExpandRange(NameFormatter& formatter, const char* text, size_t length);

// Copies a field value, shaped by the width modifier at formatPos, as far as the room allows;
// leaves outPos on the NUL behind it.
void CopyField(NameFormatter& formatter, const char* value);

// Consumes the width modifier at formatPos, if any, for a field that has no value.
void SkipWidthModifier(NameFormatter& formatter);

}  // namespace quillory
