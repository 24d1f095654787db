#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The file-system calls the journal needs; one source file per platform.

// What tells one file from another, whatever its name: device and inode (on Windows the
// volume's serial number and the file index), with the size and the time of the last
// change, since a freed inode is soon given to a new file. `known` is false when the name
// holds nothing.
struct FileIdentity {
  bool known = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint64_t size = 0;
  uint64_t modified = 0;  // in the system's own unit
};

inline bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  return a.known && b.known && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified;
}

// The identity of what `path` names itself (a symbolic link is not followed).
FileIdentity IdentityOf(const std::string& path);

// The same for file after file.
class IdentityReader {
 public:
  IdentityReader() = default;
  ~IdentityReader();
  IdentityReader(const IdentityReader&) = delete;
  IdentityReader& operator=(const IdentityReader&) = delete;
  FileIdentity Of(const std::string& path);

 private:
  // The folder last read, held open (POSIX: its descriptor), so that names are looked up
  // in it and not walked from the root each time.
  std::string folder_;
  int folderFd_ = -1;
};

// Creates `folder` and every missing folder above it, readable by the owner alone.
bool MakeFolders(const std::string& folder, std::string& error);

// The names of the journals (*.jsonl) in `folder`, in no order; none when it does not exist.
std::vector<std::string> JournalNamesIn(const std::string& folder);

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// The folder the program runs in.
std::string CurrentFolder();

// One journal, written line by line. Errors are texts of the system's reason.
class JournalFile {
 public:
  JournalFile() = default;
  ~JournalFile();
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  enum Created { kCreated, kNameTaken, kFailed };
  // A new file that must not exist yet, for its owner alone; its first Sync makes the
  // folder's entry durable too, so that the journal outlives a crash.
  Created CreateNew(const std::string& folder, const std::string& name, std::string& error);
  bool OpenForAppend(const std::string& path, std::string& error);
  bool Append(const std::string& text, std::string& error);
  bool Sync(std::string& error);  // what was appended is on the disk
  // Closes the file and removes it from `path`: a journal that came to nothing.
  void CloseAndRemove(const std::string& path);
  bool IsOpen() const;

 private:
  // Each system's half keeps the file its own way.
  void* handle_ = nullptr;   // Windows
  int fd_ = -1;              // POSIX
  std::string newInFolder_;  // POSIX: flushed with the first Sync
};
