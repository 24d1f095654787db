#pragma once

#include <vector>

#include "tags/spc_tag.h"
#include "core/file_entry.h"
#include "core/ports.h"

namespace quillory {

// Told, on the thread that loads the drop, how many of its files have been read so far.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual void FilesRead(int done, int total) = 0;
};

inline constexpr int kMaxLoadWorkers = 64;

// The machine's hardware threads, 1 to kMaxLoadWorkers.
int DefaultLoadWorkers();

// How a drop's files are loaded: by how many worker threads (1: one after another on the
// caller's thread, as many as asked up to kMaxLoadWorkers), and who hears how far it came.
struct LoadOptions {
  int workers = DefaultLoadWorkers();
  LoadProgress* progress = nullptr;
};

// A new loaded entry for every file of the drop, in the drop's order, living in `memory`;
// null where no memory was to be had. The drop and the codec are used on the caller's
// thread only; each entry is made and loaded by one worker, and nothing else is shared.
// Leaves the drop unreleased.
std::vector<SpcTag*> LoadDropEntries(Drop& drop, NameCodec& codec, const LoadOptions& options,
                                     EntryMemory& memory);

}  // namespace quillory
