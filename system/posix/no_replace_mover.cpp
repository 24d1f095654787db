#include "system/posix/no_replace_mover.h"

#include "system/path.h"
#include "system/posix/identity_at.h"
#include "system/posix/no_replace_rename.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <unistd.h>

namespace quillory {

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
    case EXDEV: return MoveOtherFileSystem;
    default: return MoveFailed;
  }
}

namespace {

// Descriptors held at once; a batch over more folders closes them and opens them again,
// each checked to be the folder it was.
constexpr int kMostOpenFolders = 64;

int RenameNoReplaceAt(int folder, const char* from, const char* to) {
  return RenameNoReplace(folder, from, folder, to);
}

// exFAT, FAT and many FUSE file systems have no hard links.
bool LacksLinks(int error) {
  return error == EPERM || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// The target must lie in the source's own folder, whatever the caller built.
bool StaysInFolder(std::string_view from, std::string_view to) {
  std::size_t folder = from.rfind('/') + 1;  // 0 when there is no folder part
  return to.substr(0, folder) == from.substr(0, folder) && IsPlainFileName(to.substr(folder));
}

bool SameIdentity(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The moved file, by what a move keeps: a number of a removed file may be reused at once.
bool SameMovedFile(const struct stat& before, const struct stat& after) {
  return SameIdentity(before, after) && before.st_size == after.st_size &&
         before.st_mtim.tv_sec == after.st_mtim.tv_sec && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

}  // namespace

FolderCalls SystemFolderCalls() {
  FolderCalls calls;
  calls.renameNoReplace = RenameNoReplaceAt;
  calls.link = [](int folder, const char* from, const char* to) { return linkat(folder, from, folder, to, 0); };
  calls.rename = [](int folder, const char* from, const char* to) { return renameat(folder, from, folder, to); };
  calls.unlink = [](int folder, const char* name) { return unlinkat(folder, name, 0); };
  calls.stat = [](int folder, const char* name, struct stat* status) {
    return fstatat(folder, name, status, AT_SYMLINK_NOFOLLOW);
  };
  return calls;
}

NoReplaceMover::NoReplaceMover(FolderCalls calls) : calls_(std::move(calls)) {}

NoReplaceMover::~NoReplaceMover() { CloseAll(); }

void NoReplaceMover::CloseAll() {
  for (auto& [path, folder] : folders_) {
    if (folder.descriptor >= 0) close(folder.descriptor);
    folder.descriptor = -1;
  }
  open_ = 0;
}

void NoReplaceMover::EndBatch() {
  CloseAll();
  folders_.clear();
}

// The batch's descriptor of the folder at `path`, opened at its first move; the path must
// still lead to the folder first opened.
MoveError NoReplaceMover::UseFolder(const std::string& path, int& descriptor) {
  auto [at, isNew] = folders_.try_emplace(path);
  Folder& folder = at->second;
  struct stat now;
  if (folder.descriptor >= 0) {
    if (stat(path.c_str(), &now) != 0) return errno == ENOENT ? MoveFolderChanged : MoveErrorFromErrno(errno);
    if (now.st_dev != folder.device || now.st_ino != folder.inode) return MoveFolderChanged;
    descriptor = folder.descriptor;
    return MoveOk;
  }
  if (open_ >= kMostOpenFolders) CloseAll();
  int opened = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened < 0) {
    int error = errno;
    if (isNew) folders_.erase(at);
    return !isNew ? MoveFolderChanged : error == ENOTDIR ? MoveSourceMissing : MoveErrorFromErrno(error);
  }
  if (fstat(opened, &now) != 0 || (!isNew && (now.st_dev != folder.device || now.st_ino != folder.inode))) {
    close(opened);
    return MoveFolderChanged;
  }
  folder = {opened, now.st_dev, now.st_ino};
  ++open_;
  descriptor = opened;
  return MoveOk;
}

bool NoReplaceMover::SameFile(int folder, const char* a, const char* b) {
  struct stat first, second;
  return calls_.stat(folder, a, &first) == 0 && calls_.stat(folder, b, &second) == 0 && SameIdentity(first, second);
}

MoveError NoReplaceMover::Move(const char* fromFullName, const char* toFullName) {
  return MoveInFolder(fromFullName, toFullName, nullptr);
}

MoveError NoReplaceMover::MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) {
  return MoveInFolder(fromFullName, toFullName, read.known ? &read : nullptr);
}

MoveError NoReplaceMover::MoveInFolder(const char* fromFullName, const char* toFullName, const FileIdentity* read) {
  if (!StaysInFolder(fromFullName, toFullName)) return MoveNameInvalid;
  std::string_view from = fromFullName;
  std::size_t nameAt = from.rfind('/') + 1;
  std::string folderPath = nameAt == 0 ? std::string(".") : std::string(from.substr(0, nameAt));
  int folder = -1;
  if (MoveError error = UseFolder(folderPath, folder); error != MoveOk) return error;
  const char* fromName = fromFullName + nameAt;
  const char* toName = toFullName + nameAt;
  if (read != nullptr) {
    FileIdentity now = IdentityAt(folder, fromName);
    if (!now.known) return MoveSourceMissing;
    if (!quillory::SameFile(now, *read)) return MoveFileChanged;
  }
  // A file that bears its new name already has nothing to move: done, as a move onto the
  // same name is done on Windows (the no-replace calls would call it an existing target),
  // provided it is still there.
  if (std::strcmp(fromName, toName) == 0) {
    struct stat status;
    return calls_.stat(folder, fromName, &status) == 0 ? MoveOk : MoveErrorFromErrno(errno);
  }
  return MoveIn(folder, fromName, toName, true);
}

// `mayBeOwnName`: a target that is the file itself (its name in another case, where the
// file system ignores case) is the file's own name.
MoveError NoReplaceMover::MoveIn(int folder, const char* from, const char* to, bool mayBeOwnName) {
  if (calls_.renameNoReplace(folder, from, to) == 0) return MoveOk;
  int error = errno;
  if (LacksNoReplaceRename(error)) {
    if (calls_.link(folder, from, to) == 0) {
      if (calls_.unlink(folder, from) == 0) return MoveOk;
      error = errno;
      calls_.unlink(folder, to);  // leave the file under its old name alone
      return MoveErrorFromErrno(error);
    }
    error = errno;
    if (LacksLinks(error)) return CheckedMove(folder, from, to, mayBeOwnName);
  }
  if (error == EEXIST && mayBeOwnName && SameFile(folder, from, to)) return MoveThroughTemporaryName(folder, from, to);
  return MoveErrorFromErrno(error);
}

// Nothing atomic is to be had: the target is looked for just before a plain rename, and the
// file looked for under its new name after. (A file made under the new name in between
// by another program would be replaced; nothing smaller than that instant is left open.)
MoveError NoReplaceMover::CheckedMove(int folder, const char* from, const char* to, bool mayBeOwnName) {
  struct stat source, target;
  if (calls_.stat(folder, from, &source) != 0) return MoveErrorFromErrno(errno);
  if (calls_.stat(folder, to, &target) == 0) {
    if (mayBeOwnName && SameIdentity(source, target)) return MoveThroughTemporaryName(folder, from, to);
    return MoveTargetExists;
  }
  if (errno != ENOENT) return MoveErrorFromErrno(errno);
  if (calls_.rename(folder, from, to) != 0) return MoveErrorFromErrno(errno);
  if (calls_.stat(folder, to, &target) != 0 || !SameMovedFile(source, target)) return MoveNoSafeRename;
  return MoveOk;
}

// Two no-replace moves: the file to a name of its own, then to its new name (which no
// longer names it); back to its old name if the second fails.
MoveError NoReplaceMover::MoveThroughTemporaryName(int folder, const char* from, const char* to) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string temporary = ".quillory-" + std::to_string(getpid()) + "-" + std::to_string(++temporaryNames_);
    MoveError first = MoveIn(folder, from, temporary.c_str(), false);
    if (first == MoveTargetExists) continue;
    if (first != MoveOk) return first;
    MoveError second = MoveIn(folder, temporary.c_str(), to, false);
    if (second != MoveOk) MoveIn(folder, temporary.c_str(), from, false);
    return second;
  }
  return MoveFailed;
}

}  // namespace quillory
