#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "system/file_io.h"

namespace quillory {

// What tells one file from another, whatever its name: device and inode (on Windows the
// volume's serial number and the file index), with the size and the time of the last
// change, since a freed inode is soon given to a new file; and a hash of its first 256
// bytes (an SPC file's header), which a move leaves as it is and a stranger that was given
// the same inode, size and time is unlikely to share. `known` is false when the name holds
// nothing; `headerKnown` when the file could not be read.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  uint64_t modified = 0;  // in the system's own unit
  uint64_t header = 0;
  bool known = false;
  bool headerKnown = false;
};

// Whether `current` is the file `recorded` tells of. A record without the header's hash
// (one of an older journal) is compared as it was.
inline bool SameFile(const FileIdentity& current, const FileIdentity& recorded) {
  return current.known && recorded.known && current.device == recorded.device &&
         current.inode == recorded.inode && current.size == recorded.size &&
         current.modified == recorded.modified &&
         (!recorded.headerKnown || (current.headerKnown && current.header == recorded.header));
}

// The hash of a file's first bytes, as the identity keeps it.
inline uint64_t HeaderHash(const char* bytes, size_t size) {
  uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211u;
  return hash;
}
inline constexpr size_t kHeaderBytes = 256;

// The identity of what `path` names itself (a symbolic link is not followed).
FileIdentity IdentityOf(const std::string& path);

// The identity of the file `file` is open on, read when it was opened; `header` holds
// its first `headerSize` bytes as read then.
FileIdentity IdentityOfOpenFile(const ReadOnlyFile& file, const void* header, size_t headerSize);

}  // namespace quillory
