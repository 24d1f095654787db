#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/journal_file.h"
#include "system/path.h"
#include "system/posix/identity_at.h"

namespace quillory {

namespace {

constexpr char kJournalEnding[] = ".jsonl";

bool Fail(std::string& error) {
  error = std::strerror(errno);
  return false;
}

bool EndsWith(const std::string& text, const char* ending) {
  size_t size = std::strlen(ending);
  return text.size() > size && text.compare(text.size() - size, size, ending) == 0;
}

}  // namespace

namespace {

FileIdentity IdentityFrom(const struct stat& status) {
  uint64_t modified = static_cast<uint64_t>(status.st_mtim.tv_sec) * 1000000000u +
                      static_cast<uint64_t>(status.st_mtim.tv_nsec);
  return {.device = static_cast<uint64_t>(status.st_dev), .inode = static_cast<uint64_t>(status.st_ino),
          .size = static_cast<uint64_t>(status.st_size), .modified = modified, .known = true};
}

}  // namespace

FileIdentity IdentityAt(int folderFd, const char* name) {
  int fd = openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat status;
  if (fd < 0) return fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 ? IdentityFrom(status) : FileIdentity{};
  FileIdentity identity;
  if (fstat(fd, &status) == 0) {
    identity = IdentityFrom(status);
    char header[kHeaderBytes];
    ssize_t got = S_ISREG(status.st_mode) ? pread(fd, header, sizeof header, 0) : -1;
    identity.headerKnown = got >= 0;
    if (got >= 0) identity.header = HeaderHash(header, static_cast<size_t>(got));
  }
  close(fd);
  return identity;
}

FileIdentity IdentityOf(const std::string& path) { return IdentityAt(AT_FDCWD, path.c_str()); }

FileIdentity IdentityOfOpenFile(const ReadOnlyFile& file, const void* header, size_t headerSize) {
  struct stat status;
  if (!file.IsOpen() || fstat(static_cast<int>(file.handle), &status) != 0) return {};
  FileIdentity identity = IdentityFrom(status);
  identity.headerKnown = true;
  identity.header = HeaderHash(static_cast<const char*>(header), std::min(headerSize, kHeaderBytes));
  return identity;
}

IdentityReader::~IdentityReader() {
  if (folderFd_ >= 0) close(folderFd_);
}

// Files come folder by folder: one open folder spares the walk of the whole path per file.
FileIdentity IdentityReader::Of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return IdentityOf(path);
  std::string_view folder(path.data(), slash + 1);
  if (folder != folder_) {
    if (folderFd_ >= 0) close(folderFd_);
    folder_ = folder;
    folderFd_ = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  if (folderFd_ < 0) return IdentityOf(path);
  return IdentityAt(folderFd_, path.c_str() + slash + 1);
}

bool MakeFolders(const std::string& folder, std::string& error) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    std::string level = folder.substr(0, end);
    if (!level.empty() && mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return Fail(error);
    if (end == std::string::npos) break;
  }
  struct stat status;
  if (stat(folder.c_str(), &status) != 0) return Fail(error);
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    return Fail(error);
  }
  return true;
}

namespace {

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// Why a journal's file or folder cannot be trusted; empty when it can.
std::string Distrust(const struct stat& status, const char* what, mode_t allowed, const char* others) {
  if (status.st_uid != geteuid()) return std::string(what) + " belongs to another user";
  if ((status.st_mode & 0777 & ~allowed) != 0) {
    return std::string(what) + " may be " + others + " by others (mode " + ModeText(status.st_mode) + ")";
  }
  return "";
}

// Whether a folder lets no other user replace `entry`, one of its names: it is the user's
// or root's, and nobody else may write in it; or it is sticky (as /tmp is) and `entry` is
// the user's own or root's and no link, which then only its owner may move or remove.
std::string DistrustAbove(const std::string& folder, const struct stat& status, const struct stat& entry) {
  const std::string above = "a folder above it, " + folder + ",";
  if (status.st_uid != geteuid() && status.st_uid != 0) return above + " belongs to another user";
  if ((status.st_mode & 0022) == 0) return "";
  const bool trusted = entry.st_uid == geteuid() || entry.st_uid == 0;
  if ((status.st_mode & S_ISVTX) != 0 && trusted && !S_ISLNK(entry.st_mode)) return "";
  return above + " may be written by others (mode " + ModeText(status.st_mode) + ")";
}

// Walks `folder` (absolute) from the root, name by name, each link followed where it leads:
// why another user could move the folder away or lead its path elsewhere; empty when none.
std::string DistrustOnTheWay(const std::string& folder) {
  std::string reached = "/";  // the real folder the walk has reached
  for (std::size_t start = 1; start < folder.size();) {
    std::size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    const std::string next = (reached == "/" ? "" : reached) + "/" + folder.substr(start, end - start);
    start = end + 1;
    if (next.size() == reached.size() + 1) continue;  // "//"
    struct stat above, entry;
    if (lstat(next.c_str(), &entry) != 0 || stat(reached.c_str(), &above) != 0) return "";  // nothing to plant in
    if (std::string why = DistrustAbove(reached, above, entry); !why.empty()) return why;
    if (!S_ISLNK(entry.st_mode)) {
      reached = next;
      continue;
    }
    char real[PATH_MAX];
    if (realpath(next.c_str(), real) == nullptr) return "";
    reached = real;
  }
  return "";
}

}  // namespace

bool IsPrivateFolder(const std::string& folder, std::string& error) {
  struct stat status;
  if (lstat(folder.c_str(), &status) != 0) return errno == ENOENT || Fail(error);
  // A link could be pointed elsewhere by whoever may write where it lies.
  error = S_ISLNK(status.st_mode) ? "it is a symbolic link" : Distrust(status, "it", 0755, "written");
  // Others may read the folder's names; only writing lets them plant a journal, or writing
  // above it, where they could move it away and put another in its place.
  if (error.empty()) error = DistrustOnTheWay(WithoutClosingSeparators(folder));
  return error.empty();
}

bool JournalNamesIn(const std::string& folder, std::vector<std::string>& names, std::string& error) {
  names.clear();
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return errno == ENOENT || Fail(error);
  errno = 0;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (EndsWith(name, kJournalEnding)) names.push_back(std::move(name));
  }
  int readError = errno;
  closedir(dir);
  errno = readError;
  return readError == 0 || Fail(error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not hang it
  if (fd < 0) return Fail(error);
  struct stat status;
  bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  bytes.clear();
  char block[1 << 16];
  ssize_t got = 0;
  while (regular && (got = read(fd, block, sizeof block)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    bytes.append(block, static_cast<size_t>(got));
  }
  int readError = errno;
  close(fd);
  if (!regular) {
    error = "not a regular file";
    return false;
  }
  errno = readError;
  return got == 0 || Fail(error);
}

namespace {

// Reads `size` bytes from `offset` into `bytes`; false with errno when the file fails.
bool ReadAt(int fd, off_t offset, size_t size, std::string& bytes) {
  bytes.resize(size);
  size_t done = 0;
  while (done < size) {
    ssize_t got = pread(fd, bytes.data() + done, size - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // the file shrank meanwhile
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return true;
}

}  // namespace

bool ReadJournal(const std::string& path, size_t edge, std::string& head, std::string& tail,
                 std::string& error) {
  head.clear();
  tail.clear();
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) return Fail(error);
  struct stat status;
  bool read = fstat(fd, &status) == 0;
  if (read && !S_ISREG(status.st_mode)) {
    close(fd);
    error = "not a regular file";
    return false;
  }
  std::string distrust = read ? Distrust(status, "the file", 0600, "read or written") : "";
  if (!distrust.empty()) {
    close(fd);
    error = distrust;
    return false;
  }
  size_t size = read ? static_cast<size_t>(status.st_size) : 0;
  if (read && size > 2 * edge) {
    read = ReadAt(fd, 0, edge, head) && ReadAt(fd, static_cast<off_t>(size - edge), edge, tail);
  } else if (read) {
    // Whole, to its end even when it grew since.
    read = ReadAt(fd, 0, size, head);
    for (std::string more; read && ReadAt(fd, static_cast<off_t>(head.size()), 1 << 16, more) && !more.empty();) {
      head += more;
    }
  }
  int readError = errno;
  close(fd);
  errno = readError;
  return read || Fail(error);
}

bool RemoveJournal(const std::string& path, std::string& error) {
  return unlink(path.c_str()) == 0 || Fail(error);
}

std::string CurrentFolder() {
  std::string folder(4096, '\0');
  if (getcwd(folder.data(), folder.size()) == nullptr) return "";
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

std::string RealFolder(const std::string& folder) {
  char* real = realpath(folder.c_str(), nullptr);
  if (real == nullptr) return folder;
  std::string resolved = real;
  std::free(real);
  if (resolved.empty() || resolved.back() != '/') resolved += '/';
  return resolved;
}

JournalFile::~JournalFile() {
  if (fd_ >= 0) close(fd_);
}

JournalFile::Created JournalFile::CreateNew(const std::string& folder, const std::string& name,
                                            std::string& error) {
  std::string path = folder + "/" + name;
  fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    if (errno == EEXIST) return kNameTaken;
    Fail(error);
    return kFailed;
  }
  newInFolder_ = folder;
  return kCreated;
}

// Not through a symbolic link, and without waiting for a reader of a FIFO.
bool JournalFile::OpenForAppend(const std::string& path, std::string& error) {
  Close();
  fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) return Fail(error);
  struct stat status;
  if (fstat(fd_, &status) == 0 && S_ISREG(status.st_mode)) return true;
  Close();
  error = "not a regular file";
  return false;
}

JournalFile::Lock JournalFile::TryLock(std::string& error) {
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return kBusy;
    Fail(error);
    return kUnlocked;
  }
  return kLocked;
}

bool JournalFile::WaitForLock(std::string& error) {
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) return Fail(error);
  }
  return true;
}

bool JournalFile::Append(const std::string& text, std::string& error) {
  for (size_t done = 0; done < text.size();) {
    ssize_t written = write(fd_, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return Fail(error);
    done += static_cast<size_t>(written);
  }
  return true;
}

// A new file's folder is flushed after the file: by then the file system has mostly
// written the folder's entry with the file, and the second flush finds little to do. Once
// the entry is on disk the data and the size it needs to be read back are enough, which
// is what fdatasync flushes (not the times).
bool JournalFile::Sync(std::string& error) {
#ifdef __linux__
  if ((newInFolder_.empty() ? fdatasync(fd_) : fsync(fd_)) != 0) return Fail(error);
#else
  if (fsync(fd_) != 0) return Fail(error);
#endif
  if (newInFolder_.empty()) return true;
  int dir = open(newInFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool synced = dir >= 0 && fsync(dir) == 0;
  if (!synced) Fail(error);
  if (dir >= 0) close(dir);
  if (synced) newInFolder_.clear();
  return synced;
}

// The name goes while the lock is held: one waiting for the lock then finds no journal.
void JournalFile::CloseAndRemove(const std::string& path) {
  unlink(path.c_str());
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool JournalFile::IsOpen() const { return fd_ >= 0; }

void JournalFile::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  newInFolder_.clear();
}

}  // namespace quillory
