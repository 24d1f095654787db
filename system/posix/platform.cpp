#include <sys/ioctl.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "system/platform.h"
#include "system/posix/code_page_codec.h"
#include "system/posix/no_replace_mover.h"

namespace quillory {

std::unique_ptr<Platform> MakePlatform(const std::string& encoding, std::string& refusal) {
  auto platform = std::make_unique<Platform>();
  CodePageRefusal why = CodePageRefusal::None;
  platform->codec = OpenCodePageCodec(EngineCodePage(encoding).c_str(), &why);
  if (!platform->codec) {
    refusal = why == CodePageRefusal::Unsafe
                  ? "unsafe encoding '" + encoding + "' for file names"
                  : "unknown encoding '" + encoding + "'";
    return nullptr;
  }
  platform->mover = std::make_unique<NoReplaceMover>();
  return platform;
}

// Under auto the engine's text is UTF-8, which holds every tag's characters.
std::string EngineCodePage(const std::string& encoding) {
  if (encoding.empty()) return kDefaultCodePage;
  return encoding == kAutoEncoding ? "UTF-8" : encoding;
}

std::size_t WriteText(std::FILE* stream, const char* text, std::size_t size) {
  return std::fwrite(text, 1, size, stream);
}

bool IsStandardErrorTerminal() { return isatty(STDERR_FILENO) == 1; }
bool IsStandardOutputTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::size_t StandardOutputColumns() {
  struct winsize size {};
  if (!IsStandardOutputTerminal() || ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

// The file itself, not what a symlink leads to: a symlink bearing the name takes it too.
bool IsTakenByAnotherFile(const std::string& ownFullName, const std::string& fullName) {
  struct stat target;
  if (lstat(fullName.c_str(), &target) != 0) return false;
  struct stat own;
  if (lstat(ownFullName.c_str(), &own) != 0) return true;
  return own.st_dev != target.st_dev || own.st_ino != target.st_ino;
}

// Device and inode, which no path (they all begin with '/') can look like.
std::string FolderIdentity(const std::string& folder) {
  struct stat identity;
  if (stat(folder.c_str(), &identity) != 0) return folder;
  return std::to_string(identity.st_dev) + ':' + std::to_string(identity.st_ino) + '/';
}

bool MayWriteIn(const std::string& folder) { return access(folder.c_str(), W_OK | X_OK) == 0; }

bool IsDeviceNameHere(std::string_view) { return false; }

// Case-insensitive volumes exist here too; the file's identity above covers its own name.
bool NamesIgnoreCase() { return false; }

std::string_view FileSystemNameAsUtf8(const std::string& name, std::string&) { return name; }

std::string FileSystemNameFromUtf8(std::string utf8) { return utf8; }

// Held by /dev/null opened the wrong way round, so that using one still fails.
void GuardStandardStreams() {
  for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
      open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);  // the lowest free number
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // a write past `ulimit -f` fails with EFBIG instead
}

}  // namespace quillory
