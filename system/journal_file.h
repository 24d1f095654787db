#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/file_identity.h"

namespace quillory {

// The file-system calls the journal needs; one source file per platform.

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
  [[maybe_unused]] int folderFd_ = -1;  // POSIX
};

// Creates `folder` and every missing folder above it, readable by the owner alone.
bool MakeFolders(const std::string& folder, std::string& error);

// Whether the journals in `folder` may be trusted: it is the user's own and nobody else may
// write in it. A folder that does not exist holds nothing to distrust. False with why.
bool IsPrivateFolder(const std::string& folder, std::string& error);

// The names of the journals (*.jsonl) in `folder`, in no order; none when it does not
// exist. False, with the system's reason, when it cannot be read.
bool JournalNamesIn(const std::string& folder, std::vector<std::string>& names, std::string& error);

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// Reads a journal: refused unless it is a regular file of the user's own that nobody else
// may read or write (mode 0600). A file larger than twice `edge` bytes is read by its first
// and last `edge` bytes (`head`, `tail`); any other whole into `head`, with `tail` empty.
bool ReadJournal(const std::string& path, size_t edge, std::string& head, std::string& tail,
                 std::string& error);

// Removes a journal; false with the system's reason.
bool RemoveJournal(const std::string& path, std::string& error);

// The folder the program runs in.
std::string CurrentFolder();

// The folder `folder` (with its closing separator) is, symbolic links and dots resolved,
// with its closing separator; `folder` itself when it cannot be resolved.
std::string RealFolder(const std::string& folder);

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
  // A running batch (or undo) holds its journal locked, and the system lets the lock go when
  // the process ends, however it ends. kBusy: another holds it; kUnlocked: the file system
  // cannot lock (then nothing is known of others).
  enum Lock { kLocked, kBusy, kUnlocked };
  Lock TryLock(std::string& error);
  // Waits for another holder to let the lock go, then holds it; false when the system fails.
  bool WaitForLock(std::string& error);
  bool Append(const std::string& text, std::string& error);
  bool Sync(std::string& error);  // what was appended is on the disk
  // Closes the file and removes it from `path`: a journal that came to nothing.
  void CloseAndRemove(const std::string& path);
  bool IsOpen() const;
  void Close();  // lets its lock go

 private:
  // Each system's half keeps the file its own way.
  [[maybe_unused]] void* handle_ = nullptr;  // Windows
  [[maybe_unused]] int fd_ = -1;             // POSIX
  std::string newInFolder_;                  // POSIX: flushed with the first Sync
};

}  // namespace quillory
