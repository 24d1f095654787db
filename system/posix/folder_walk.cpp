/*
 * Walks down from a base folder one level at a time, making missing folders, and moves files into
 * the folder reached without replacing anything there. The walk holds a descriptor and the
 * matching path, which advance together in Enter, so later calls act on the folder opened and not
 * on whatever its path leads to by then. RemoveEmptyFolder works on a path alone, apart from any
 * walk.
 */
#include "system/folder_walk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/path.h"
#include "system/posix/no_replace_mover.h"
#include "system/posix/no_replace_rename.h"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int OpenFolderBelow(int fd, const char* name) { return openat(fd, name, kFolderFlags | O_NOFOLLOW); }

// 0, an errno, or -1 when there is no atomic no-replace rename here.
int RenameInto(const char* from, int fd, const char* name) {
  if (RenameNoReplace(AT_FDCWD, from, fd, name) == 0) return 0;
  return LacksNoReplaceRename(errno) ? -1 : errno;
}

// link() fails on an existing name; then the old name goes.
int LinkInto(const char* from, int fd, const char* name) {
  if (linkat(AT_FDCWD, from, fd, name, 0) != 0) return errno;
  if (unlink(from) != 0) {
    int error = errno;
    // Takes the new link away again, so that the file is left under its old name only.
    unlinkat(fd, name, 0);
    return error;
  }
  return 0;
}

}  // namespace

// Names are appended to `path_` directly, so `base` has to end with the separator.
FolderWalk::FolderWalk(const std::string& base) : path_(base) {
  fd_ = open(base.c_str(), kFolderFlags);
  open_ = fd_ >= 0;
}

FolderWalk::~FolderWalk() {
  if (fd_ >= 0) close(fd_);
}

bool FolderWalk::IsOpen() const { return open_; }

bool FolderWalk::SharesFileSystem(const char* fullName) const {
  struct stat folder;
  struct stat file;
  return open_ && fstat(fd_, &folder) == 0 && lstat(fullName, &file) == 0 && folder.st_dev == file.st_dev;
}

FolderWalk::Step FolderWalk::Enter(const std::string& name,
                                   const std::function<bool(const std::string&)>& beforeMake) {
  if (!open_ || !IsPlainFileName(name)) return kFailed;
  const std::string folder = path_ + name + kFolderSeparator;
  Step step = kEntered;
  int next = OpenFolderBelow(fd_, name.c_str());
  // Another program may make the folder between the open and mkdirat: EEXIST is therefore no
  // failure, and the second open decides, with the step still kEntered.
  if (next < 0 && errno == ENOENT) {
    if (!beforeMake(folder)) return kFailed;
    if (mkdirat(fd_, name.c_str(), 0777) == 0) {
      step = kMade;
    } else if (errno != EEXIST) {
      return kFailed;
    }
    next = OpenFolderBelow(fd_, name.c_str());
  }
  if (next < 0) return errno == ELOOP || errno == ENOTDIR ? kUnsafe : kFailed;
  // The old descriptor goes only once the next is open: a step that fails leaves the walk where it
  // was.
  close(fd_);
  fd_ = next;
  path_ = folder;
  return step;
}

MoveError FolderWalk::MoveHere(const char* fromFullName, const std::string& name) {
  if (!open_) return MoveFailed;
  if (!IsPlainFileName(name)) return MoveNameInvalid;
  if (!SharesFileSystem(fromFullName)) {
    struct stat status;
    return lstat(fromFullName, &status) != 0 ? MoveErrorFromErrno(errno) : MoveOtherFileSystem;
  }
  // A file already at its destination would make both the rename and the link report an existing
  // target, so it only has to be there.
  if (path_ + name == fromFullName) {
    struct stat status;
    return fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? MoveOk : MoveErrorFromErrno(errno);
  }
  int result = RenameInto(fromFullName, fd_, name.c_str());
  // Only -1 leads to the link; an errno such as EEXIST is the answer itself.
  if (result < 0) result = LinkInto(fromFullName, fd_, name.c_str());
  return MoveErrorFromErrno(result);
}

FolderRemoval RemoveEmptyFolder(const std::string& folder) {
  // With a closing separator lstat would follow a symbolic link to its folder.
  const std::string path = WithoutClosingSeparators(folder);
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? FolderRemoval::kGone : FolderRemoval::kKept;
  if (!S_ISDIR(status.st_mode)) return FolderRemoval::kKept;  // a link or a file took its name
  // rmdir itself refuses a folder that still has entries, so no listing is needed before it.
  if (rmdir(path.c_str()) == 0) return FolderRemoval::kRemoved;
  return errno == ENOENT ? FolderRemoval::kGone : FolderRemoval::kKept;
}
