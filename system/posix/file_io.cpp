/*
 * Opens regular files for positioned reading, and folders to open such files in. Both file openers
 * end in one check of the open descriptor, so type and size describe the file that will be read,
 * whatever happens to its name later.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "system/file_io_calls.h"

namespace quillory {

namespace {

// O_NONBLOCK keeps open from waiting for a writer when the name is a FIFO, which the type check
// then closes.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Keeps a regular file open with its size; closes anything else.
ReadOnlyFile KeepRegular(int descriptor, Opened* opened) {
  *opened = Opened::Failed;
  if (descriptor < 0) return {};
  *opened = Opened::Other;
  struct stat status;
  if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(descriptor);
    return {};
  }
  *opened = Opened::Regular;
  return {descriptor, int64_t(status.st_size)};
}

}  // namespace

ReadOnlyFile OpenRegularFile(const char* name, Opened* opened) {
  return KeepRegular(open(name, kOpenFlags), opened);
}

ReadOnlyFile OpenRegularFileIn(std::intptr_t folder, const char* name, Opened* opened) {
  return KeepRegular(openat(int(folder), name, kOpenFlags), opened);
}

std::intptr_t OpenFolder(const char* folder) {
  int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return descriptor < 0 ? -1 : descriptor;
}

void CloseFolder(std::intptr_t folder) { close(int(folder)); }

size_t ReadAt(const ReadOnlyFile& file, int64_t offset, void* buffer, size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  size_t got = 0;
  while (got < count) {
    // After a short read the rest is asked for: with count 100 and 60 bytes got, the next call
    // wants 40 at offset + 60.
    ssize_t read = pread(int(file.handle), bytes + got, count - got, off_t(offset) + off_t(got));
    if (read < 0 && errno == EINTR) continue;
    // End of file and a failed read both stop here, so a result below count does not tell which it
    // was.
    if (read <= 0) break;
    got += size_t(read);
  }
  return got;
}

std::string ReopenName(const ReadOnlyFile& file) {
  return file.IsOpen() ? "/dev/fd/" + std::to_string(file.handle) : std::string();
}

void CloseFile(ReadOnlyFile& file) {
  if (file.IsOpen()) close(int(file.handle));
  file = {};
}

}  // namespace quillory
