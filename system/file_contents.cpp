/*
 * Reads regular files to size, hash, load or compare them, the long reads in blocks of 64 KiB.
 * Each function that takes a name opens it through an OpenFile, which closes it on every return,
 * and uses the size found at opening as the length to read. A read that comes up short makes the
 * answer false. ContentHash and HashFileContents share HashOn, so equal bytes hash alike from
 * memory and from a file.
 */
#include "system/file_contents.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "system/file_identity.h"
#include "system/file_io.h"

namespace quillory {

namespace {

// Must stay a multiple of 8: HashOn takes the bytes behind the last whole word singly, so a word
// split between blocks would change the hash.
constexpr size_t kBlock = 64 << 10;

// Holds a file open for its reads; closed when done.
struct OpenFile {
  explicit OpenFile(const std::string& name) : file(OpenRegularFile(name.c_str(), &opened)) {}
  ~OpenFile() { CloseFile(file); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  // Declared before file because members are initialised in this order: opened gets its default
  // first, then OpenRegularFile writes the outcome over it.
  Opened opened = Opened::Failed;
  ReadOnlyFile file;
};

// Reads the block at `offset` whole (a file cut meanwhile is short: false).
bool ReadBlock(const ReadOnlyFile& file, int64_t offset, char* buffer, size_t count) {
  return ReadAt(file, offset, buffer, count) == count;
}

size_t BlockAt(int64_t size, int64_t offset) {
  // For 70000 bytes the blocks are 65536 and then 4464.
  return static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kBlock), size - offset));
}

// FNV-1a over 64-bit words, and over the bytes behind the last whole word. Every block but
// the last is whole words, so a file hashes as its bytes would in one piece.
constexpr uint64_t kHashStart = 14695981039346656037u;

uint64_t HashOn(uint64_t hash, std::string_view bytes) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * 1099511628211u;
  }
  for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211u;
  return hash;
}

}  // namespace

int64_t RegularFileSize(const std::string& fullName) {
  OpenFile open(fullName);
  return open.file.IsOpen() ? open.file.size : -1;
}

bool HashFileContents(const std::string& fullName, uint64_t& hash) {
  OpenFile open(fullName);
  if (!open.file.IsOpen()) return false;
  auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
  // After a failed read hash covers only part of the file, so it counts only when the result is
  // true.
  hash = kHashStart;
  for (int64_t offset = 0; offset < open.file.size; offset += static_cast<int64_t>(kBlock)) {
    const size_t count = BlockAt(open.file.size, offset);
    if (!ReadBlock(open.file, offset, buffer.get(), count)) return false;
    hash = HashOn(hash, std::string_view(buffer.get(), count));
  }
  return true;
}

bool HashFileHead(const std::string& fullName, uint64_t& hash) {
  OpenFile open(fullName);
  if (!open.file.IsOpen()) return false;
  char head[kHeaderBytes];
  const size_t count = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kHeaderBytes), open.file.size));
  if (!ReadBlock(open.file, 0, head, count)) return false;
  // HeaderHash goes byte by byte, unlike HashOn, so a head's hash is not to be compared with a
  // content hash.
  hash = HeaderHash(head, count);
  return true;
}

uint64_t ContentHash(std::string_view bytes) { return HashOn(kHashStart, bytes); }

bool ReadWholeFile(const std::string& fullName, size_t limit, std::string& bytes) {
  OpenFile open(fullName);
  // The size is tested before bytes grows, so a file over the limit leaves it untouched.
  if (!open.file.IsOpen() || static_cast<uint64_t>(open.file.size) > limit) return false;
  bytes.resize(static_cast<size_t>(open.file.size));
  return ReadBlock(open.file, 0, bytes.data(), bytes.size());
}

bool SameFileContents(const std::string& a, const std::string& b) {
  OpenFile first(a), second(b);
  // Sizes that differ settle it without a read; two empty files skip the loop and are equal.
  if (!first.file.IsOpen() || !second.file.IsOpen() || first.file.size != second.file.size) return false;
  std::vector<char> one(kBlock), other(kBlock);
  for (int64_t offset = 0; offset < first.file.size; offset += static_cast<int64_t>(kBlock)) {
    const size_t count = BlockAt(first.file.size, offset);
    if (!ReadBlock(first.file, offset, one.data(), count) || !ReadBlock(second.file, offset, other.data(), count) ||
        std::memcmp(one.data(), other.data(), count) != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace quillory
