#pragma once

namespace quillory {

struct FileIdentity;

enum MoveError {
  MoveOk = 0,
  MoveTargetExists,
  MoveSourceMissing,
  MoveAccessDenied,
  MoveNameTooLong,
  MoveNameInvalid,  // the new name would not be a plain name in the file's folder
  MoveFolderChanged,  // the file's folder was moved or replaced while its batch ran
  MoveNoSafeRename,   // the file system could not move the file without risk of a replacement
  MoveOtherFileSystem,  // the new folder lies on another file system: a rename never copies
  MoveFileChanged,      // the name leads to another file than the one whose tags were read
  MoveFailed,
};

// Moves a file to a new full name, failing rather than replacing anything that exists.
class FileMover {
 public:
  virtual ~FileMover() = default;
  virtual MoveError Move(const char* fromFullName, const char* toFullName) = 0;
  // As Move, when `fromFullName` still leads to the file `read` tells of (the one whose
  // tags named it); else MoveFileChanged (MoveSourceMissing when nothing is there) and
  // nothing moves. A mover that wraps another passes it on, so that the look is taken
  // just before the move itself.
  virtual MoveError MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read);
  // A batch of moves has ended: what the mover held for it (the folders it moved in) goes.
  virtual void EndBatch() {}
};

}  // namespace quillory
