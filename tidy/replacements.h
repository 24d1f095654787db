#pragma once

#include <cstddef>
#include <vector>

#include "system/name_codec.h"
#include "tidy/tidy_options.h"

namespace quillory {

// Replaces, one replacement after the other, every `from` in `name` (NUL-terminated, in a
// buffer of `room` bytes) by its `to`. Only whole characters of the codec's code page match:
// the second byte of a double-byte character is never taken for the ASCII sign it looks
// like. What no longer fits the room is left out.
void ApplyReplacements(char* name, std::size_t room, const std::vector<Replacement>& replacements,
                       NameCodec& codec);

}  // namespace quillory
