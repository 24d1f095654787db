/*
 * Makes a uniquely named file, fills it and hands its name back only once the close has succeeded.
 * Every failure after creation removes the file first.
 */
#include "system/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "system/state_folder.h"

namespace quillory {

namespace {

bool Fail(std::string& error, int number) {
  error = std::strerror(number);
  return false;
}

}  // namespace

bool WriteTemporaryFile(const std::string& prefix, const std::string& suffix, std::string_view bytes,
                        std::string& path, std::string& error) {
  std::string folder = AbsoluteFolderOf([](const char* name) { return std::getenv(name); }, "TMPDIR");
  if (folder.empty()) folder = "/tmp";
  // mkstemps overwrites the six X's in place, so `name` then holds the real name; it needs the
  // suffix's length to find them.
  std::string name = folder + "/" + prefix + "XXXXXX" + suffix;
  // mkstemps makes it new (never through a link planted there) with mode 0600.
  int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return Fail(error, errno);
  for (std::size_t written = 0; written < bytes.size();) {
    ssize_t wrote = write(fd, bytes.data() + written, bytes.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write that returns 0 sets no errno, so a full disk is reported.
      int number = wrote < 0 ? errno : ENOSPC;
      close(fd);
      unlink(name.c_str());
      return Fail(error, number);
    }
    written += static_cast<std::size_t>(wrote);
  }
  if (close(fd) != 0) {
    // Saved first, since unlink may change errno.
    int number = errno;
    unlink(name.c_str());
    return Fail(error, number);
  }
  // On failure the caller's `path` stays as it was.
  path = std::move(name);
  return true;
}

bool RemoveTemporaryFile(const std::string& path, std::string& error) {
  return unlink(path.c_str()) == 0 || Fail(error, errno);
}

}  // namespace quillory
