#pragma once

#include "system/file_mover.h"

// Moves files without ever replacing one: the check for an existing target and the move
// are one step of the file system, so no other program can slip a file in between.
class NoReplaceMover : public FileMover {
 public:
  MoveError Move(const char* fromFullName, const char* toFullName) override;
};

// The same through a hard link: link() fails if the target exists, then the old name goes.
// For file systems without an atomic no-replace rename.
MoveError MoveByLink(const char* fromFullName, const char* toFullName);

MoveError MoveErrorFromErrno(int error);
