#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quillory {

enum class Opened { Regular, Other, Failed };

// A regular file open for reading at positions: the system's own descriptor (a handle on
// Windows), no stream and no buffer, so that each read is one system call of the bytes
// wanted. `size` is taken when it is opened.
struct ReadOnlyFile {
  std::intptr_t handle = -1;  // -1: none
  int64_t size = -1;
  bool IsOpen() const { return handle != -1; }
};

// Opens `name` read-only, without waiting on it: a FIFO or a terminal would block a plain
// open or read. Only a regular file is kept (`*opened` says what was found); for anything
// else, or when it cannot be opened, nothing stays open.
ReadOnlyFile OpenRegularFile(const char* name, Opened* opened);

// Reads up to `count` bytes at `offset`; the count of bytes read (fewer at the end of the
// file, 0 when the read fails).
size_t ReadAt(const ReadOnlyFile& file, int64_t offset, void* buffer, size_t count);

// Closes it; it is then no longer open.
void CloseFile(ReadOnlyFile& file);

// A name that opens the open file itself again, not whatever its own name names by then
// (for a library that opens files only by name); empty where the system has none.
std::string ReopenName(const ReadOnlyFile& file);

// Opens files by full name for one thread. Where the system can open a file relative to an
// open folder, a run of files in one folder is opened that way from its second file on, so
// that the folder's path is not looked up again for every file. Used by one thread at a time.
class FileOpener {
 public:
  FileOpener() = default;
  ~FileOpener();
  FileOpener(const FileOpener&) = delete;
  FileOpener& operator=(const FileOpener&) = delete;

  // As OpenRegularFile.
  ReadOnlyFile Open(const char* name, Opened* opened);

 private:
  void ForgetFolder();

  std::string folder_;               // the last file's folder, with its separator
  std::intptr_t folderHandle_ = -1;  // that folder, open; -1 while not (yet) opened
  bool folderFailed_ = false;        // it could not be opened: its files by full name
};

}  // namespace quillory
