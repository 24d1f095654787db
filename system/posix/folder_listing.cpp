#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/folder_files.h"

namespace quillory {

namespace {

enum class Kind { Other, File, Folder };

// What an entry is: a symlink counts as the regular file it leads to, never as a folder.
Kind KindOf(int folderFd, const dirent& entry) {
  if (entry.d_type == DT_REG) return Kind::File;
  if (entry.d_type == DT_DIR) return Kind::Folder;
  if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return Kind::Other;
  struct stat own;
  if (fstatat(folderFd, entry.d_name, &own, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Other;
  if (S_ISREG(own.st_mode)) return Kind::File;
  if (S_ISDIR(own.st_mode)) return Kind::Folder;
  struct stat target;
  if (!S_ISLNK(own.st_mode) || fstatat(folderFd, entry.d_name, &target, 0) != 0) return Kind::Other;
  return S_ISREG(target.st_mode) ? Kind::File : Kind::Other;
}

bool IsDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

}  // namespace

bool ListFolder(const std::string& folder, FolderListing& listing, std::string& reason) {
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  // readdir tells its end from its failure by errno alone, which a symlink leading nowhere
  // has just set: cleared before every call.
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    if (IsDotOrDotDot(entry->d_name)) continue;
    Kind kind = KindOf(dirfd(dir), *entry);
    if (kind == Kind::File) listing.files.emplace_back(entry->d_name);
    if (kind == Kind::Folder) listing.folders.emplace_back(entry->d_name);
  }
  closedir(dir);
  if (error != 0) {
    listing = {};
    reason = std::strerror(error);
    return false;
  }
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.folders.begin(), listing.folders.end());
  return true;
}

bool IsFolder(const std::string& name) {
  struct stat status;
  return stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace quillory
