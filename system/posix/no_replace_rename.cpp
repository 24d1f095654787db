/*
 * Puts the systems' no-replace renames behind one call, and tells an unsupported rename from one
 * that failed for another reason.
 */
#include "system/posix/no_replace_rename.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace quillory {

int RenameNoReplace(int fromFolder, const char* from, int toFolder, const char* to) {
#if defined(__linux__) && defined(SYS_renameat2)
  return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, RENAME_NOREPLACE));
#elif defined(__APPLE__) && defined(RENAME_EXCL)
  return renameatx_np(fromFolder, from, toFolder, to, RENAME_EXCL);
#else
  (void)fromFolder;
  (void)from;
  (void)toFolder;
  (void)to;
  // One of the errors LacksNoReplaceRename accepts, so callers take their fallback here too.
  errno = ENOSYS;
  return -1;
#endif
}

bool LacksNoReplaceRename(int error) {
  // Linux gives EINVAL where the file system does not support the flag.
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

}  // namespace quillory
