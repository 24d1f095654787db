#pragma once

enum MoveError {
  MoveOk = 0,
  MoveTargetExists,
  MoveSourceMissing,
  MoveAccessDenied,
  MoveNameTooLong,
  MoveNameInvalid,  // the new name would not be a plain name in the file's folder
  MoveFailed,
};

// Moves a file to a new full name, failing rather than replacing anything that exists.
class FileMover {
 public:
  virtual ~FileMover() = default;
  virtual MoveError Move(const char* fromFullName, const char* toFullName) = 0;
};
