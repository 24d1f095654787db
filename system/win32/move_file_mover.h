#pragma once

#include <windows.h>

#include "system/file_mover.h"

// Whole in this header, so that every exe that moves files (the dialog, the command line)
// takes it without another library.

inline MoveError MoveErrorFromWin32(DWORD error) {
  switch (error) {
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return MoveTargetExists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return MoveSourceMissing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
      return MoveAccessDenied;
    case ERROR_FILENAME_EXCED_RANGE:
      return MoveNameTooLong;
    case ERROR_NOT_SAME_DEVICE:
      return MoveOtherFileSystem;
    default:
      return MoveFailed;
  }
}

// MoveFileA never replaces an existing file, which is what the renaming relies on.
class MoveFileMover : public FileMover {
 public:
  MoveError Move(const char* fromFullName, const char* toFullName) override {
    if (MoveFileA(fromFullName, toFullName)) return MoveOk;
    return MoveErrorFromWin32(GetLastError());
  }
};
