#include "tags/file_io.h"

#ifdef _WIN32
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Other programs may go on reading, writing and renaming the file, as with fopen.
HANDLE OpenForReading(const char* name) {
  return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::FILE* OpenRegular(const char* name, Opened* opened) {
  HANDLE handle = OpenForReading(name);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  *opened = Opened::Other;
  // A pipe, a console or a serial port is no file of a size to read.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return nullptr;
  }
  // Past here only memory can fail: the file is then unreadable, not something else.
  *opened = Opened::Failed;
  int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (descriptor < 0) {
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* file = _fdopen(descriptor, "rb");
  if (file == nullptr) _close(descriptor);
  return file;
}
#else
std::FILE* OpenRegular(const char* name, Opened* opened) {
  int descriptor = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  *opened = Opened::Other;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return nullptr;
  }
  // Only memory can fail here: the file is then unreadable, not something else.
  *opened = Opened::Failed;
  std::FILE* file = fdopen(descriptor, "rb");
  if (file == nullptr) close(descriptor);
  return file;
}
#endif

int SeekFrom(std::FILE* file, int64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, offset, whence);
#else
  return fseeko(file, off_t(offset), whence);
#endif
}

int64_t Tell(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return int64_t(ftello(file));
#endif
}

}  // namespace

std::FILE* OpenRegularFile(const char* name, Opened* opened) {
  *opened = Opened::Failed;
  std::FILE* file = OpenRegular(name, opened);
  if (file != nullptr) *opened = Opened::Regular;
  return file;
}

bool SeekFile(std::FILE* file, int64_t offset) { return SeekFrom(file, offset, SEEK_SET) == 0; }

int64_t MeasureFile(std::FILE* file) {
  if (SeekFrom(file, 0, SEEK_END) != 0) return -1;
  return Tell(file);
}

size_t ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (!SeekFile(file, offset)) return 0;
  return std::fread(buffer, 1, count, file);
}
