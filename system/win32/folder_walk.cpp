/*
 * Walks down a folder tree one name at a time and works on the files directly inside the folder
 * reached. path_ holds that folder's full name with its closing separator, so each operation just
 * appends a plain name; a successful Enter lengthens it. Entering, reading, overwriting and
 * removing first look at the attributes and turn away links and junctions. System errors met by
 * the constructor and Enter are kept in failure_, while the move methods return theirs.
 */
#include "system/folder_walk.h"

#include <windows.h>

#include "system/file_contents.h"
#include "system/made_file.h"
#include "system/path.h"
#include "system/win32/move_file_mover.h"

namespace quillory {

namespace {

// A folder of its own, not a link or junction to one.
bool IsPlainFolder(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// "C:\" keeps its separator.
std::string WithoutSeparator(std::string path) { return WithoutClosingSeparators(std::move(path), 3); }

// The volume's serial number of a path, 0 when it cannot be read.
DWORD VolumeOf(const std::string& path) {
  // Access 0 asks only for metadata, so no right to read the contents is needed. Backup semantics
  // let a folder be opened, and the reparse flag has a link measured itself, not its target.
  HANDLE handle = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  BY_HANDLE_FILE_INFORMATION information;
  DWORD serial = GetFileInformationByHandle(handle, &information) ? information.dwVolumeSerialNumber : 0;
  CloseHandle(handle);
  return serial;
}

}  // namespace

// The base itself may be a link or junction, as only the directory attribute is asked for; Enter
// is stricter with what lies below. A base that exists but is no folder leaves no system error,
// hence MoveFailed.
FolderWalk::FolderWalk(const std::string& base) : path_(base) {
  DWORD attributes = GetFileAttributesA(WithoutSeparator(base).c_str());
  open_ = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!open_) failure_ = attributes == INVALID_FILE_ATTRIBUTES ? MoveErrorFromWin32(GetLastError()) : MoveFailed;
}

FolderWalk::~FolderWalk() = default;

bool FolderWalk::IsOpen() const { return open_; }

bool FolderWalk::SharesFileSystem(const char* fullName) const {
  DWORD folder = VolumeOf(WithoutSeparator(path_));
  // Serial 0 means unreadable, and two unreadable volumes must not pass for the same one.
  return open_ && folder != 0 && folder == VolumeOf(fullName);
}

// Windows has no walk from a folder's handle here: each folder is looked at by its full
// name right after it is made or found.
FolderWalk::Step FolderWalk::Enter(const std::string& name,
                                   const std::function<bool(const std::string&)>& beforeMake) {
  if (!open_ || !IsPlainFileName(name)) return kFailed;
  const std::string folder = path_ + name + kFolderSeparator;
  const std::string full = path_ + name;
  Step step = kEntered;
  DWORD attributes = GetFileAttributesA(full.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
      failure_ = MoveErrorFromWin32(error);
      return kFailed;
    }
    // Without a callback nothing is made. With one, the caller is told the folder's full name,
    // closing separator included, and can refuse by returning false.
    if (!beforeMake) return kMissing;
    if (!beforeMake(folder)) return kFailed;
    if (CreateDirectoryA(full.c_str(), nullptr)) {
      step = kMade;
    } else if (DWORD error = GetLastError(); error != ERROR_ALREADY_EXISTS) {
      failure_ = MoveErrorFromWin32(error);
      return kFailed;
    }
    // Asked again even when something else took the name first (step then stays kEntered), because
    // what lies there now may be a file or a link.
    attributes = GetFileAttributesA(full.c_str());
  }
  if (!IsPlainFolder(attributes)) return attributes == INVALID_FILE_ATTRIBUTES ? kFailed : kUnsafe;
  // path_ changes only here, so after a failed, missing or unsafe step the walk still stands where
  // it was.
  path_ = folder;
  return step;
}

// The Windows programs read no sets, so they make no files from them.
MoveError FolderWalk::MakeFileHere(const std::string&, const uint8_t*, size_t) { return MoveFailed; }

namespace {

// What lies at `path`: a plain file (kRead), none (kGone), a link or folder (kNotPlain).
FolderWalk::FileRead PlainFileAt(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    // A missing parent folder counts as gone too; other errors, such as denied access, leave open
    // whether the file exists.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderWalk::kGone : FolderWalk::kUnread;
  }
  const DWORD notPlain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
  return (attributes & notPlain) != 0 ? FolderWalk::kNotPlain : FolderWalk::kRead;
}

}  // namespace

bool FolderWalk::RemoveFileHere(const std::string& name) {
  std::string error;
  return open_ && IsPlainFileName(name) && PlainFileAt(path_ + name) == kRead && RemoveFile(path_ + name, error);
}

FolderWalk::FileRead FolderWalk::ReadFileHere(const std::string& name, size_t limit, std::string& bytes) {
  if (!open_ || !IsPlainFileName(name)) return kUnread;
  const FileRead found = PlainFileAt(path_ + name);
  if (found != kRead) return found;
  return ReadWholeFile(path_ + name, limit, bytes) ? kRead : kUnread;
}

// Overwrites only a plain file already there; with none of that name it returns false and creates
// nothing.
bool FolderWalk::WriteFileOverHere(const std::string& name, std::string_view bytes, uint64_t modified) {
  std::string error;
  return open_ && IsPlainFileName(name) && PlainFileAt(path_ + name) == kRead &&
         WriteFileOver(path_ + name, bytes, error, &modified);
}

MoveError FolderWalk::MoveHere(const char* fromFullName, const std::string& name) {
  if (!open_) return MoveFailed;
  if (!IsPlainFileName(name)) return MoveNameInvalid;
  // Asked before the volumes are compared, so that a missing source gives its own error and not
  // MoveOtherFileSystem.
  if (GetFileAttributesA(fromFullName) == INVALID_FILE_ATTRIBUTES) return MoveErrorFromWin32(GetLastError());
  if (!SharesFileSystem(fromFullName)) return MoveOtherFileSystem;
  // MoveFileA never replaces a file, and without MOVEFILE_COPY_ALLOWED never copies one.
  return MoveFileMover().Move(fromFullName, (path_ + name).c_str());
}

// Checks only the source's side; this walk's own state and the new name are checked in MoveHere.
MoveError FolderWalk::MoveHereFrom(const FolderWalk& source, const std::string& sourceName, const std::string& name) {
  if (!source.open_ || !IsPlainFileName(sourceName)) return MoveFailed;
  return MoveHere((source.path_ + sourceName).c_str(), name);
}

FolderRemoval FolderWalk::RemoveEmpty(const std::string& name) {
  if (!open_ || !IsPlainFileName(name)) return FolderRemoval::kKept;
  const std::string path = path_ + name;
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FolderRemoval::kGone : FolderRemoval::kKept;
  }
  if (!IsPlainFolder(attributes)) return FolderRemoval::kUnsafe;
  // The system refuses to remove a folder that still holds anything, which gives kKept.
  return RemoveDirectoryA(path.c_str()) ? FolderRemoval::kRemoved : FolderRemoval::kKept;
}

}  // namespace quillory
