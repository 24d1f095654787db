#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

// A file's bytes as a whole, read a block at a time: its size, a hash of them, and whether
// two files hold the same.

// The size of the regular file `fullName`; -1 when it is none or cannot be opened.
int64_t RegularFileSize(const std::string& fullName);

// A hash of every byte of the regular file `fullName`; false when it cannot be read whole.
bool HashFileContents(const std::string& fullName, uint64_t& hash);
// The same hash of bytes in memory: what a file holding them would hash to.
uint64_t ContentHash(std::string_view bytes);

// The bytes of the regular file `fullName`, when it holds at most `limit`; false otherwise.
bool ReadWholeFile(const std::string& fullName, size_t limit, std::string& bytes);

// The hash a file's identity keeps of its first bytes, of the regular file `fullName`:
// files whose heads differ differ, and are never read whole.
bool HashFileHead(const std::string& fullName, uint64_t& hash);

// Whether the regular files `a` and `b` hold the same bytes; false when either cannot be read.
bool SameFileContents(const std::string& a, const std::string& b);

}  // namespace quillory
