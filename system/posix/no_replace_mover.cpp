#include "system/posix/no_replace_mover.h"

#include "system/path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <fcntl.h>
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

MoveError MoveErrorFromErrno(int error) {
  switch (error) {
    case 0: return MoveOk;
    case EEXIST:
    case ENOTEMPTY: return MoveTargetExists;
    case ENOENT: return MoveSourceMissing;
    case EACCES:
    case EPERM:
    case EROFS: return MoveAccessDenied;
    case ENAMETOOLONG: return MoveNameTooLong;
    default: return MoveFailed;
  }
}

MoveError MoveByLink(const char* fromFullName, const char* toFullName) {
  if (link(fromFullName, toFullName) != 0) return MoveErrorFromErrno(errno);
  if (unlink(fromFullName) != 0) {
    int error = errno;
    unlink(toFullName);  // leave the file under its old name alone
    return MoveErrorFromErrno(error);
  }
  return MoveOk;
}

namespace {

bool LacksNoReplaceRename(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// 0, the errno of the failure, or -1 when this system has no atomic no-replace rename.
int RenameNoReplace(const char* from, const char* to) {
#if defined(__linux__) && defined(SYS_renameat2)
  if (syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  return LacksNoReplaceRename(errno) ? -1 : errno;
#elif defined(__APPLE__) && defined(RENAME_EXCL)
  if (renamex_np(from, to, RENAME_EXCL) == 0) return 0;
  return LacksNoReplaceRename(errno) ? -1 : errno;
#else
  (void)from;
  (void)to;
  return -1;
#endif
}

// The target must lie in the source's own folder, whatever the caller built.
bool StaysInFolder(std::string_view from, std::string_view to) {
  std::size_t folder = from.rfind('/') + 1;  // 0 when there is no folder part
  return to.substr(0, folder) == from.substr(0, folder) && IsPlainFileName(to.substr(folder));
}

}  // namespace

MoveError NoReplaceMover::Move(const char* fromFullName, const char* toFullName) {
  if (!StaysInFolder(fromFullName, toFullName)) return MoveNameInvalid;
  // A file that bears its new name already has nothing to move: done, as a move onto the
  // same name is done on Windows (the no-replace calls would call it an existing target),
  // provided it is still there.
  if (std::strcmp(fromFullName, toFullName) == 0) {
    struct stat status;
    return lstat(fromFullName, &status) == 0 ? MoveOk : MoveErrorFromErrno(errno);
  }
  int result = RenameNoReplace(fromFullName, toFullName);
  if (result < 0) return MoveByLink(fromFullName, toFullName);
  return MoveErrorFromErrno(result);
}
