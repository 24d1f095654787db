#pragma once

#include <functional>
#include <string>

#include "system/file_mover.h"

// A walk from a base folder down through folders named one at a time, making those that
// are missing (their mode from the umask) and never following a symbolic link, then a move
// into the folder reached. On POSIX every step is taken from the descriptor of the folder
// above, so a folder swapped for a link meanwhile leads nowhere.
class FolderWalk {
 public:
  explicit FolderWalk(const std::string& base);  // a full name with its separator
  ~FolderWalk();
  FolderWalk(const FolderWalk&) = delete;
  FolderWalk& operator=(const FolderWalk&) = delete;

  bool IsOpen() const;  // the base could be opened as a folder
  // Whether the file `fullName` lies on the file system of the folder reached.
  bool SharesFileSystem(const char* fullName) const;

  enum Step { kEntered, kMade, kUnsafe, kFailed };
  // Into the folder `name` below the one reached, made when missing. `beforeMake` is told
  // the full name of a folder about to be made (with its separator); false stops the walk.
  // kUnsafe: `name` is a symbolic link, or no folder.
  Step Enter(const std::string& name, const std::function<bool(const std::string& folder)>& beforeMake);
  // Moves `fromFullName` into the folder reached as `name`, never replacing a file.
  MoveError MoveHere(const char* fromFullName, const std::string& name);
  const std::string& Path() const { return path_; }  // the folder reached, with its separator

 private:
  std::string path_;
  int fd_ = -1;      // POSIX
  bool open_ = false;
};

// A mover whose every move goes into the folder a walk has reached: `to` must be a plain
// name in it.
class WalkMover : public FileMover {
 public:
  void Use(FolderWalk* walk) { walk_ = walk; }
  MoveError Move(const char* fromFullName, const char* toFullName) override;

 private:
  FolderWalk* walk_ = nullptr;
};

// A mover from one folder into another existing one (the undo of a move --folders made);
// a move inside one folder goes through `sameFolder`.
class BetweenFoldersMover : public FileMover {
 public:
  explicit BetweenFoldersMover(FileMover& sameFolder) : sameFolder_(sameFolder) {}
  MoveError Move(const char* fromFullName, const char* toFullName) override;
  void EndBatch() override { sameFolder_.EndBatch(); }

 private:
  FileMover& sameFolder_;
};

enum class FolderRemoval { kRemoved, kGone, kKept };
// Removes `folder` when it is empty (a link is not removed); kKept when it holds something
// or cannot be removed.
FolderRemoval RemoveEmptyFolder(const std::string& folder);
