/*
 * Moves files through MoveFileA and folds the Win32 error codes into the few results the renaming
 * knows.
 */
#include "ui/win32/move_file_mover.h"

MoveError MoveFileMover::Move(const char* fromFullName, const char* toFullName) {
  if (MoveFileA(fromFullName, toFullName)) return MoveOk;
  // The error is read right after the failed call, before another API call can overwrite it.
  return MoveErrorFromWin32(GetLastError());
}

MoveError MoveErrorFromWin32(DWORD error) {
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
    default:
      return MoveFailed;
  }
}
