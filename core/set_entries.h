#pragma once

#include "core/file_entry.h"
#include "system/name_codec.h"

namespace quillory {

// The set the entry `named` stands for (see IsSetToRead), read member after member on the
// caller's thread, one member's bytes in memory at a time: a new entry for each member,
// loaded from its bytes as a file is, chained through `next` in the set's order; or, when
// the set cannot be read whole or holds no member, one entry of the set itself that tells
// why (its place's status). Null when no memory is to be had.
SpcTag* ReadSetEntries(EntryMemory& memory, NameCodec& codec, const SpcTag& named);

}  // namespace quillory
