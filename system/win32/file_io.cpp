#include <windows.h>

#include <string>

#include "system/file_io_calls.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

// Other programs may go on reading, writing and renaming the file, as with fopen.
HANDLE OpenForReading(const char* name) {
  std::wstring system = SystemName(name);
  if (system.empty()) return INVALID_HANDLE_VALUE;
  return CreateFileW(system.c_str(), GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE HandleOf(const ReadOnlyFile& file) { return reinterpret_cast<HANDLE>(file.handle); }

}  // namespace

ReadOnlyFile OpenRegularFile(const char* name, Opened* opened) {
  if (NamesADevice(name)) {
    *opened = Opened::Other;  // never opened: a pipe would block, a port would be set up
    return {};
  }
  *opened = Opened::Failed;
  HANDLE handle = OpenForReading(name);
  if (handle == INVALID_HANDLE_VALUE) return {};
  *opened = Opened::Other;
  // A pipe, a console or a serial port is no file of a size to read.
  LARGE_INTEGER size;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
    CloseHandle(handle);
    return {};
  }
  *opened = Opened::Regular;
  return {reinterpret_cast<std::intptr_t>(handle), int64_t(size.QuadPart)};
}

// Every file is opened by its full name here (in its \\?\ form): nothing relative to a folder.
std::intptr_t OpenFolder(const char*) { return -1; }

void CloseFolder(std::intptr_t) {}

ReadOnlyFile OpenRegularFileIn(std::intptr_t, const char*, Opened* opened) {
  *opened = Opened::Failed;
  return {};
}

size_t ReadAt(const ReadOnlyFile& file, int64_t offset, void* buffer, size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  size_t got = 0;
  while (got < count) {
    // A position of its own for every read: the handle's own position is never used.
    OVERLAPPED at{};
    ULARGE_INTEGER position;
    position.QuadPart = static_cast<ULONGLONG>(offset) + got;
    at.Offset = position.LowPart;
    at.OffsetHigh = position.HighPart;
    DWORD chunk = count - got > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count - got);
    DWORD read = 0;
    if (!ReadFile(HandleOf(file), bytes + got, chunk, &read, &at) || read == 0) break;
    got += read;
  }
  return got;
}

// No set is read here, so no library asks for one.
std::string ReopenName(const ReadOnlyFile&) { return {}; }

void CloseFile(ReadOnlyFile& file) {
  if (file.IsOpen()) CloseHandle(HandleOf(file));
  file = {};
}

}  // namespace quillory
