#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <string>

#include "system/file_io_calls.h"
#include "system/win32/system_names.h"

namespace {

// Other programs may go on reading, writing and renaming the file, as with fopen.
HANDLE OpenForReading(const char* name) {
  std::wstring system = SystemName(name);
  if (system.empty()) return INVALID_HANDLE_VALUE;
  return CreateFileW(system.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::FILE* OpenRegular(const char* name, Opened* opened) {
  if (NamesADevice(name)) {
    *opened = Opened::Other;  // never opened: a pipe would block, a port would be set up
    return nullptr;
  }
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

int SeekFrom(std::FILE* file, int64_t offset, int whence) { return _fseeki64(file, offset, whence); }

int64_t Tell(std::FILE* file) { return _ftelli64(file); }
