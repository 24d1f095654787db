#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sets/set_reader.h"
#include "system/file_identity.h"
#include "system/file_io.h"
#include "tags/spc_tag.h"

namespace quillory {

// One entry of the file list: the record, with the file system's name of its file kept
// beside it. Entries are made and freed only by the file list.

// Where entries live: large blocks handed out piece by piece, freed all together with the
// list they hold. A loading thread has one of its own, so that threads never wait on one
// another for memory (a heap grown by small steps from several threads at once makes every
// thread wait on the address space's lock).
class EntryMemory {
 public:
  EntryMemory() = default;
  ~EntryMemory();
  EntryMemory(EntryMemory&& other) noexcept;
  EntryMemory& operator=(EntryMemory&& other) noexcept;
  EntryMemory(const EntryMemory&) = delete;
  EntryMemory& operator=(const EntryMemory&) = delete;

  // `size` bytes aligned for an SpcTag; null when no memory is to be had.
  void* Take(std::size_t size);
  // The other's blocks become this one's, to be freed with them.
  void Adopt(EntryMemory&& other);

 private:
  void FreeAll();

  std::vector<char*> blocks_;
  char* free_ = nullptr;  // the rest of the newest block
  std::size_t left_ = 0;
};

// A new entry for the dropped file, taken from `memory` and loaded (a set's name, by its
// extension, gives an entry not yet loaded, for ReadSetEntries): `engineName` is the
// name as the engine sees it (in `path`, cut to 255 characters), `fileSystemName` the name
// it is opened by, through `opener`. A name that is not `exact` (see Drop::IsNameExact) is
// not opened. Null when no memory is to be had. Touches nothing but `memory`, `opener` and
// the new entry, so threads with memories and openers of their own may load entries side
// by side.
SpcTag* NewLoadedEntry(EntryMemory& memory, FileOpener& opener, const std::string& fileSystemName,
                       const std::string& engineName, bool exact = true);
// The same for one file, opened by its full name.
SpcTag* NewLoadedEntry(EntryMemory& memory, const std::string& fileSystemName, const std::string& engineName,
                       bool exact = true);

// The name the file system knows an entry's file by (its `path` is the engine's text).
const char* FileSystemNameOf(const SpcTag& entry);

// The identity of the file as it was when its tags were read; not `known` when it was not read.
FileIdentity ReadIdentityOf(const SpcTag& entry);

// Column 1 of the preview made as the entry was loaded (see PreviewWhileLoading), kept with
// it; null where none was made.
void KeepLoadedPreview(SpcTag& entry, const char* text);
const char* LoadedPreviewOf(const SpcTag& entry);

// True when the entry's full name did not fit `path` and is held cut.
bool IsNameCut(const SpcTag& entry);

// True when the entry's name came only as a look-alike of the real one: never opened.
bool IsNameInexact(const SpcTag& entry);

// Where an entry of a set comes from: a member of it, or the set itself when it could not
// be read (then `memberIndex` is -1, `status` why, `member` the member at fault, if any).
struct SetPlace {
  std::string_view archive;       // the archive's full name, as the file system knows it
  std::string_view member;        // the member's name in the archive, UTF-8
  std::string_view unpackFolder;  // where its files are made: beside the archive, named as it without its extension
  int memberIndex = -1;           // its place among the set's members
  SetStatus status = SetStatus::Ok;
  int64_t size = 0;               // the member's bytes
  uint64_t hash = 0;              // ContentHash of them
  std::size_t engineFolder = 0;   // engine characters of `path` in front of the set's name
  uint8_t start[28] = {};         // the member's first bytes, zero where it is shorter
};

// A new entry of a set, not loaded: its `path` is `engineName`, cut to 255 characters.
SpcTag* NewSetEntry(EntryMemory& memory, const SetPlace& place, const std::string& engineName);

// The place of an entry of a set; none for a file's entry. Its views live with the entry.
std::optional<SetPlace> SetPlaceOf(const SpcTag& entry);

// True for the entry of a set's name that is still to be read.
bool IsSetToRead(const SpcTag& entry);

}  // namespace quillory
