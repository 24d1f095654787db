#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_mover.h"

namespace quillory {

enum class FolderRemoval {
  kRemoved,
  kGone,
  kKept,    // it holds something, or cannot be removed
  kUnsafe,  // it, or a folder on the way to it, is a symbolic link now, or no folder: kept
};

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

  enum Step { kEntered, kMade, kUnsafe, kFailed, kMissing };
  // Into the folder `name` below the one reached, made when missing. `beforeMake` is told
  // the full name of a folder about to be made (with its separator); false stops the walk.
  // Without `beforeMake` nothing is made: kMissing when there is no such name.
  // kUnsafe: `name` is a symbolic link, or no folder.
  Step Enter(const std::string& name, const std::function<bool(const std::string& folder)>& beforeMake);
  // Moves `fromFullName` into the folder reached as `name`, never replacing a file.
  MoveError MoveHere(const char* fromFullName, const std::string& name);
  // Moves `sourceName`, in the folder `source` has reached, into this one as `name`: both
  // names read in their walked folders, never replacing a file.
  MoveError MoveHereFrom(const FolderWalk& source, const std::string& sourceName, const std::string& name);
  const std::string& Path() const { return path_; }  // the folder reached, with its separator
  // Why the walk could not be opened or go on (kFailed), as the system told it.
  MoveError Failure() const { return failure_; }
  // Removes the folder `name` in the one reached when it is empty; never follows a link.
  FolderRemoval RemoveEmpty(const std::string& name);
  // Makes the file `name` in the folder reached, holding `size` bytes: never replacing
  // anything nor following a link in its place (O_CREAT | O_EXCL | O_NOFOLLOW relative to
  // the folder), written whole and flushed to the disk before it is closed. A file that
  // could not be written whole is removed again. MoveTargetExists when the name is taken.
  MoveError MakeFileHere(const std::string& name, const uint8_t* bytes, size_t size);
  // Removes the file `name` that MakeFileHere made in the folder reached.
  bool RemoveFileHere(const std::string& name);
  enum FileRead { kRead, kGone, kNotPlain, kUnread };
  // The bytes of the regular file `name` in the folder reached, never following a link in
  // its place (kNotPlain: a link or no regular file); kUnread when it holds more than `limit`.
  FileRead ReadFileHere(const std::string& name, size_t limit, std::string& bytes);
  // Writes `bytes` over the whole of the regular file `name` in the folder reached, never
  // following a link in its place; its time of last change then `modified` (as FileIdentity
  // keeps it).
  bool WriteFileOverHere(const std::string& name, std::string_view bytes, uint64_t modified);

 private:
  std::string path_;
  int fd_ = -1;      // POSIX
  bool open_ = false;
  MoveError failure_ = MoveFailed;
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
// a move inside one folder goes through `sameFolder`. A file below one of `bases` (the
// folders the batch's new names began in) is reached by a walk from it, so that a folder
// swapped for a link since leads nowhere (MoveFolderChanged).
class BetweenFoldersMover : public FileMover {
 public:
  explicit BetweenFoldersMover(FileMover& sameFolder, std::vector<std::string> bases = {})
      : sameFolder_(sameFolder), bases_(std::move(bases)) {}
  MoveError Move(const char* fromFullName, const char* toFullName) override;
  void EndBatch() override { sameFolder_.EndBatch(); }

 private:
  FileMover& sameFolder_;
  std::vector<std::string> bases_;
};

// Walks `walk` from the folder it was opened at down to the folder of the file `fullName`
// below it, none made: kEntered once there (at once when the file lies right in it).
FolderWalk::Step WalkToFolderOf(FolderWalk& walk, std::string_view fullName);

// Removes `folder` (below `base`, both with their separators) when it is empty, reached by
// a walk from `base` that never follows a link: a link planted on the way, or in its place,
// is kept and nothing behind it is touched.
FolderRemoval RemoveEmptyFolder(const std::string& base, const std::string& folder);

}  // namespace quillory
