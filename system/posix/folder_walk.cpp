/*
 * Walks down a folder tree one name at a time and makes, reads, overwrites, moves and removes
 * entries in the folder reached. That folder is held as a descriptor, and names are resolved from
 * it, so renaming a folder above does not redirect the work. Enter replaces the descriptor and
 * path_ together. If the base could not be opened, the operations report failure without touching
 * the disk.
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
#include "system/posix/write_over.h"

namespace quillory {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

int OpenFolderBelow(int fd, const char* name) { return openat(fd, name, kFolderFlags | O_NOFOLLOW); }

// `from` in the folder `fromFd` (AT_FDCWD: a full name) to `name` in `fd`: 0, an errno, or
// -1 when there is no atomic no-replace rename here.
int RenameInto(int fromFd, const char* from, int fd, const char* name) {
  if (RenameNoReplace(fromFd, from, fd, name) == 0) return 0;
  return LacksNoReplaceRename(errno) ? -1 : errno;
}

// link() fails on an existing name; then the old name goes.
int LinkInto(int fromFd, const char* from, int fd, const char* name) {
  if (linkat(fromFd, from, fd, name, 0) != 0) return errno;
  // When the old name cannot be removed, the new one is taken back, so a failed move does not
  // leave the file under both. The errno is saved first because that second unlinkat may overwrite
  // it.
  if (unlinkat(fromFd, from, 0) != 0) {
    int error = errno;
    unlinkat(fd, name, 0);
    return error;
  }
  return 0;
}

MoveError MoveInto(int fromFd, const char* from, int fd, const char* name) {
  int result = RenameInto(fromFd, from, fd, name);
  // Only -1 falls back to linking; a real errno such as EEXIST is positive and goes straight to
  // the caller.
  if (result < 0) result = LinkInto(fromFd, from, fd, name);
  return MoveErrorFromErrno(result);
}

}  // namespace

FolderWalk::FolderWalk(const std::string& base) : path_(base) {
  // The base may itself be reached through symbolic links; O_NOFOLLOW applies only to names
  // entered below it.
  fd_ = open(base.c_str(), kFolderFlags);
  open_ = fd_ >= 0;
  if (!open_) failure_ = MoveErrorFromErrno(errno);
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
  // Joined without a separator in between, so the base has to end in one: "/a/" and "b" give
  // "/a/b/".
  const std::string folder = path_ + name + kFolderSeparator;
  Step step = kEntered;
  int next = OpenFolderBelow(fd_, name.c_str());
  if (next < 0 && errno == ENOENT) {
    // An empty callback means look only: a missing folder is reported and not made.
    if (!beforeMake) return kMissing;
    if (!beforeMake(folder)) return kFailed;
    // Another process may make the folder after the failed open. EEXIST is then accepted, the step
    // stays kEntered, and the second open still refuses a link or a non-folder.
    if (mkdirat(fd_, name.c_str(), 0777) == 0) {
      step = kMade;
    } else if (errno != EEXIST) {
      failure_ = MoveErrorFromErrno(errno);
      return kFailed;
    }
    next = OpenFolderBelow(fd_, name.c_str());
  }
  if (next < 0) {
    if (errno == ELOOP || errno == ENOTDIR) return kUnsafe;
    failure_ = MoveErrorFromErrno(errno);
    return kFailed;
  }
  // The old folder is given up only once the new one is open, so each earlier return leaves the
  // walk where it was.
  close(fd_);
  fd_ = next;
  path_ = folder;
  return step;
}

MoveError FolderWalk::MakeFileHere(const std::string& name, const uint8_t* bytes, size_t size) {
  if (!open_) return MoveFailed;
  // O_EXCL refuses an existing name, so the unlinkat after a failed write takes away a file this
  // call made, not an older one.
  int fd = openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == ENOENT ? MoveFailed : MoveErrorFromErrno(errno);
  size_t written = 0;
  while (written < size) {
    ssize_t wrote = write(fd, bytes + written, size - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;
    written += size_t(wrote);
  }
  bool whole = written == size && fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when writing or
  // fsync failed.
  whole = close(fd) == 0 && whole;
  if (whole) return MoveOk;
  unlinkat(fd_, name.c_str(), 0);
  return MoveFailed;
}

bool FolderWalk::RemoveFileHere(const std::string& name) { return open_ && unlinkat(fd_, name.c_str(), 0) == 0; }

// O_NONBLOCK: a FIFO put in its place is not waited on.
FolderWalk::FileRead FolderWalk::ReadFileHere(const std::string& name, size_t limit, std::string& bytes) {
  if (!open_ || !IsPlainFileName(name)) return kUnread;
  int fd = openat(fd_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? kGone : errno == ELOOP ? kNotPlain : kUnread;
  struct stat status;
  FileRead read = fstat(fd, &status) != 0 ? kUnread : !S_ISREG(status.st_mode) ? kNotPlain : kRead;
  if (read == kRead && static_cast<uint64_t>(status.st_size) > limit) read = kUnread;
  // Sized once from fstat, so bytes added to the file later are not read. The contents count only
  // with kRead: a file cut meanwhile leaves zeros at the end.
  bytes.assign(read == kRead ? static_cast<size_t>(status.st_size) : 0, '\0');
  size_t done = 0;
  while (read == kRead && done < bytes.size()) {
    ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) read = kUnread;  // cut meanwhile
    if (got > 0) done += static_cast<size_t>(got);
  }
  close(fd);
  return read;
}

bool FolderWalk::WriteFileOverHere(const std::string& name, std::string_view bytes, uint64_t modified) {
  if (!open_ || !IsPlainFileName(name)) return false;
  int fd = openat(fd_, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  // Truncation comes last, once the open file is known to be regular; from then on the old
  // contents are gone even if writing fails.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return false;
  }
  std::string error;
  return WriteOpenFileOver(fd, bytes, error, &modified);
}

MoveError FolderWalk::MoveHere(const char* fromFullName, const std::string& name) {
  if (!open_) return MoveFailed;
  if (!IsPlainFileName(name)) return MoveNameInvalid;
  if (!SharesFileSystem(fromFullName)) {
    struct stat status;
    // SharesFileSystem is also false when the source cannot be looked at, so a second lstat tells
    // that error from a different device.
    return lstat(fromFullName, &status) != 0 ? MoveErrorFromErrno(errno) : MoveOtherFileSystem;
  }
  // Moving a file onto its own name would fail as already taken, so it counts as done if the entry
  // exists.
  if (path_ + name == fromFullName) {
    struct stat status;
    return fstatat(fd_, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ? MoveOk : MoveErrorFromErrno(errno);
  }
  return MoveInto(AT_FDCWD, fromFullName, fd_, name.c_str());
}

MoveError FolderWalk::MoveHereFrom(const FolderWalk& source, const std::string& sourceName, const std::string& name) {
  if (!open_ || !source.open_) return MoveFailed;
  if (!IsPlainFileName(name) || !IsPlainFileName(sourceName)) return MoveNameInvalid;
  struct stat here, there;
  if (fstatat(source.fd_, sourceName.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) return MoveErrorFromErrno(errno);
  // The entry's own device is compared, not its folder's, since neither a rename nor a hard link
  // can cross file systems.
  if (fstat(fd_, &here) != 0 || here.st_dev != there.st_dev) return MoveOtherFileSystem;
  return MoveInto(source.fd_, sourceName.c_str(), fd_, name.c_str());
}

// rmdir of a link fails with ENOTDIR: the last name is never followed either.
FolderRemoval FolderWalk::RemoveEmpty(const std::string& name) {
  if (!open_ || !IsPlainFileName(name)) return FolderRemoval::kKept;
  if (unlinkat(fd_, name.c_str(), AT_REMOVEDIR) == 0) return FolderRemoval::kRemoved;
  if (errno == ENOENT) return FolderRemoval::kGone;
  // A folder that still has entries makes the call fail and is reported as kKept.
  return errno == ENOTDIR ? FolderRemoval::kUnsafe : FolderRemoval::kKept;
}

}  // namespace quillory
