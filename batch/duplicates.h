#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "batch/row.h"

namespace quillory {

// How files' contents are compared: sizes first, a hash of the head of the files whose size
// another shares (where the rules have one: the hash a file's identity keeps of its first
// bytes), a hash of the files whose size and head another shares, bytes where the hashes
// agree.
struct ContentRules {
  std::function<int64_t(const std::string& file)> sizeOf;  // -1: not a readable file
  std::function<bool(const std::string& file, uint64_t& hash)> hashOf;
  std::function<bool(const std::string& a, const std::string& b)> sameBytes;
  int workers = 1;  // threads that may read at once
  std::function<bool(const std::string& file, uint64_t& hash)> headHashOf;  // may be empty
};

// The rules of the files on disk.
ContentRules DiskContentRules(int workers);

// For each of `files`, the index of the file whose contents it repeats, or -1: of every
// set of files with the same bytes, the first that `keeps` marks (else the first) stands
// for the others. A file whose size no other shares is never read. `read`, where given:
// each file's identity as it was read, whose size and head are then taken as they are.
std::vector<std::ptrdiff_t> SameContents(const std::vector<std::string>& files, const std::vector<char>& keeps,
                                         const ContentRules& rules, const std::vector<const FileIdentity*>& read = {});

// Among the named rows: each that repeats another's contents becomes a duplicate of it
// and keeps its place (a row already bearing its new name is the one kept, where there is
// one). The rows' identities read with their tags tell their files' sizes and heads.
// Returns the count of duplicates.
int MarkDuplicates(std::vector<Row>& rows, const ContentRules& rules);

// After MarkClashes: a row whose new name a file of the same contents already bears
// becomes a duplicate of that file instead of a clash. Returns the count.
int MarkDuplicatesOfFiles(std::vector<Row>& rows, const ContentRules& rules);

}  // namespace quillory
