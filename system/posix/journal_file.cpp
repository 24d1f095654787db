#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/journal_file.h"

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
  return {true, static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
          static_cast<uint64_t>(status.st_size), modified};
}

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return {};
  return IdentityFrom(status);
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
  struct stat status;
  if (folderFd_ < 0) return IdentityOf(path);
  if (fstatat(folderFd_, path.c_str() + slash + 1, &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return IdentityFrom(status);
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

std::vector<std::string> JournalNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (EndsWith(name, kJournalEnding)) names.push_back(std::move(name));
  }
  closedir(dir);
  return names;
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

std::string CurrentFolder() {
  std::string folder(4096, '\0');
  if (getcwd(folder.data(), folder.size()) == nullptr) return "";
  folder.resize(std::strlen(folder.c_str()));
  return folder;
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

bool JournalFile::OpenForAppend(const std::string& path, std::string& error) {
  fd_ = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  return fd_ >= 0 || Fail(error);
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

void JournalFile::CloseAndRemove(const std::string& path) {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  unlink(path.c_str());
}

bool JournalFile::IsOpen() const { return fd_ >= 0; }
