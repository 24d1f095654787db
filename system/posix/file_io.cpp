#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/file_io_calls.h"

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

int SeekFrom(std::FILE* file, int64_t offset, int whence) { return fseeko(file, off_t(offset), whence); }

int64_t Tell(std::FILE* file) { return int64_t(ftello(file)); }
