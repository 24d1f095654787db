#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <unordered_map>

#include "system/file_mover.h"

namespace quillory {

// The calls a move is made of, each on names in the folder open as `folder`: 0, or -1 with
// errno set. Tests put in others to play a file system that lacks some call, or to act at
// a point of a batch.
struct FolderCalls {
  using NamesCall = std::function<int(int folder, const char* from, const char* to)>;
  // Fails with EEXIST rather than replace; EINVAL, ENOSYS or ENOTSUP where the file system
  // has no such rename.
  NamesCall renameNoReplace;
  NamesCall link;
  NamesCall rename;  // may replace: used only after the target was found absent
  std::function<int(int folder, const char* name)> unlink;
  std::function<int(int folder, const char* name, struct stat* status)> stat;  // the name itself, not a link's target
};
FolderCalls SystemFolderCalls();

// Moves files without ever replacing one. Each folder of a batch is opened once, at its
// first move, and every move is made relative to it, so that both names are read in the one
// folder; a folder whose path leads elsewhere before a later move (it was moved, or swapped
// for a symlink) gets no more moves. Where the file system has no atomic no-replace
// rename, a hard link does the same; where it has neither, a checked move: the target
// found absent just before a plain rename, the moved file found under its new name after.
// A case-only change of a file's own name, where the file system ignores case, goes through
// a temporary name.
class NoReplaceMover : public FileMover {
 public:
  explicit NoReplaceMover(FolderCalls calls = SystemFolderCalls());
  ~NoReplaceMover() override;
  NoReplaceMover(const NoReplaceMover&) = delete;
  NoReplaceMover& operator=(const NoReplaceMover&) = delete;

  MoveError Move(const char* fromFullName, const char* toFullName) override;
  // The file is looked at in the batch's descriptor of its folder, just before its move.
  MoveError MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) override;
  void EndBatch() override;

 private:
  struct Folder {
    int descriptor = -1;  // -1 once closed to stay within the open files' limit
    dev_t device = 0;
    ino_t inode = 0;
  };
  MoveError UseFolder(const std::string& path, int& descriptor);
  MoveError MoveInFolder(const char* fromFullName, const char* toFullName, const FileIdentity* read);
  void CloseAll();
  MoveError MoveIn(int folder, const char* from, const char* to, bool mayBeOwnName);
  MoveError CheckedMove(int folder, const char* from, const char* to, bool mayBeOwnName);
  MoveError MoveThroughTemporaryName(int folder, const char* from, const char* to);
  bool SameFile(int folder, const char* a, const char* b);

  FolderCalls calls_;
  std::unordered_map<std::string, Folder> folders_;  // this batch's, by path
  int open_ = 0;
  unsigned temporaryNames_ = 0;
};

MoveError MoveErrorFromErrno(int error);

}  // namespace quillory
