#pragma once

#include <windows.h>

#include <string>

#include "system/file_mover.h"
#include "system/path.h"
#include "system/win32/system_names.h"

namespace quillory {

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

// MoveFileW never replaces an existing file, which is what the renaming relies on. Both
// names go in their "\\?\" form: "a.spc." is moved, not its neighbour "a.spc". A new name
// of a device ("CON.spc") is refused: other programs could not open the file it makes.
class MoveFileMover : public FileMover {
 public:
  MoveError Move(const char* fromFullName, const char* toFullName) override {
    std::string_view to(toFullName);
    std::size_t slash = to.find_last_of("\\/");
    if (IsDeviceFileName(slash == to.npos ? to : to.substr(slash + 1))) return MoveNameInvalid;
    std::wstring from = SystemName(fromFullName);
    std::wstring into = SystemName(toFullName);
    if (from.empty() || into.empty()) return MoveNameInvalid;
    if (MoveFileW(from.c_str(), into.c_str())) return MoveOk;
    return MoveErrorFromWin32(GetLastError());
  }
};

}  // namespace quillory
