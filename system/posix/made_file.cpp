/*
 * Creates files that must not exist yet, rewrites ones that must, and removes them, through raw
 * descriptors. Both writing paths share one loop and one closing step, and each closes the
 * descriptor it uses whether or not the write succeeds. Failures put errno's text in `error`.
 */
#include "system/made_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/posix/write_over.h"

namespace quillory {

namespace {

bool Fail(std::string& error) {
  error = std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    // A signal that interrupts the call before any byte went out is no failure; a short write goes
    // round again with the rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Closes `fd` after its bytes are written; a close that fails (a full disk on NFS) fails.
bool WriteAndClose(int fd, std::string_view bytes, std::string& error) {
  bool written = WriteAll(fd, bytes) || Fail(error);
  int writeError = errno;
  // The close runs even after a failed write, but then leaves the write's reason in `error`.
  if (close(fd) != 0 && written) written = Fail(error);
  errno = writeError;
  return written;
}

}  // namespace

Making MakeNewFile(const std::string& fullName, std::string_view bytes, std::string& error) {
  int fd = open(fullName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    Fail(error);
    return errno == EEXIST ? Making::kExists : Making::kFailed;
  }
  if (WriteAndClose(fd, bytes, error)) return Making::kMade;
  // O_EXCL proved the file is this call's own, so the partial one can go.
  unlink(fullName.c_str());
  return Making::kFailed;
}

bool WriteFileOver(const std::string& fullName, std::string_view bytes, std::string& error,
                   const uint64_t* modified) {
  // Without O_CREAT a missing file fails; O_NONBLOCK keeps a FIFO with no reader from hanging the
  // open.
  int fd = open(fullName.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error);
  return WriteOpenFileOver(fd, bytes, error, modified);
}

bool WriteOpenFileOver(int fd, std::string_view bytes, std::string& error, const uint64_t* modified) {
  if (!WriteAll(fd, bytes)) {
    Fail(error);
    close(fd);
    return false;
  }
  if (modified != nullptr) {
    // Nanoseconds since the epoch, split: 1500000000 gives 1 s and 500000000 ns. Set after the
    // writing, which would itself move the time.
    const struct timespec times[2] = {{0, UTIME_OMIT},
                                      {static_cast<time_t>(*modified / 1000000000u),
                                       static_cast<long>(*modified % 1000000000u)}};
    if (futimens(fd, times) != 0) {
      Fail(error);
      close(fd);
      return false;
    }
  }
  return WriteAndClose(fd, "", error);
}

bool RemoveFile(const std::string& fullName, std::string& error) {
  return unlink(fullName.c_str()) == 0 || Fail(error);
}

}  // namespace quillory
