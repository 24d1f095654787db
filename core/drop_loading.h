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

// Told of each entry as soon as it is loaded, on the thread that loaded it (`worker`, 0 to
// the workers asked less one), so that the work on an entry goes along with the reading of
// the others. Several workers tell it at once, of entries of their own.
class EntryLoaded {
 public:
  virtual ~EntryLoaded() = default;
  virtual void Loaded(SpcTag& entry, std::size_t worker) = 0;
};

// How a drop's files are loaded: by how many worker threads (1: one after another on the
// caller's thread, as many as asked up to kMaxLoadWorkers), who hears how far it came, and
// who is told of each entry loaded.
struct LoadOptions {
  int workers = DefaultLoadWorkers();
  LoadProgress* progress = nullptr;
  EntryLoaded* loaded = nullptr;
};

// A new loaded entry for every file of the drop, in the drop's order, living in `memory`;
// null where no memory was to be had. The drop and the codec are used on the caller's
// thread only; each entry is made and loaded by one worker, and nothing else is shared.
// Leaves the drop unreleased.
std::vector<SpcTag*> LoadDropEntries(Drop& drop, NameCodec& codec, const LoadOptions& options,
                                     EntryMemory& memory);

}  // namespace quillory
