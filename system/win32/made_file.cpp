/*
 * Creates, overwrites and deletes files by full name, giving the system's reason as text on
 * failure. Names pass through SystemName first, and both writing paths hand their open handle to
 * WriteAndClose, which closes it on every path. Handles share nothing, so a file must be closed
 * before it is deleted or reopened.
 */
#include <windows.h>

#include <algorithm>

#include "system/made_file.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

bool Fail(std::string& error, DWORD code = GetLastError()) {
  error = SystemReason(code);
  return false;
}

// Writes the bytes and closes the file; false, with the reason, when either fails.
bool WriteAndClose(HANDLE file, std::string_view bytes, std::string& error) {
  bool written = true;
  while (written && !bytes.empty()) {
    // At most 1 MiB goes in one call, so the size fits a DWORD: 2.5 MiB takes writes of 1, 1 and
    // 0.5 MiB.
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
    DWORD done = 0;
    // A write of no bytes counts as failure, since the loop would otherwise never advance.
    written = WriteFile(file, bytes.data(), chunk, &done, nullptr) && done > 0;
    if (!written) Fail(error);
    bytes.remove_prefix(done);
  }
  // The handle is closed even after a failed write, but then the write's reason is kept.
  if (!CloseHandle(file) && written) written = Fail(error);
  return written;
}

}  // namespace

Making MakeNewFile(const std::string& fullName, std::string_view bytes, std::string& error) {
  const std::wstring name = SystemName(fullName);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    Fail(error, code);
    return code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS ? Making::kExists : Making::kFailed;
  }
  if (WriteAndClose(file, bytes, error)) return Making::kMade;
  // Reached only when this call made the file, so a file that was already there is never deleted.
  DeleteFileW(name.c_str());
  return Making::kFailed;
}

bool WriteFileOver(const std::string& fullName, std::string_view bytes, std::string& error,
                   const uint64_t* modified) {
  HANDLE file = CreateFileW(SystemName(fullName).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  if (modified == nullptr) return WriteAndClose(file, bytes, error);
  // The time is set last: the writes would change it again.
  bool written = WriteAndClose(file, bytes, error);
  if (!written) return false;
  file = CreateFileW(SystemName(fullName).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  // The low 32 bits go first: 0x01D9000000000005 becomes 0x00000005 and 0x01D90000.
  FILETIME time{static_cast<DWORD>(*modified & 0xFFFFFFFFu), static_cast<DWORD>(*modified >> 32)};
  bool set = SetFileTime(file, nullptr, nullptr, &time) != 0 || Fail(error);
  CloseHandle(file);
  return set;
}

bool RemoveFile(const std::string& fullName, std::string& error) {
  return DeleteFileW(SystemName(fullName).c_str()) != 0 || Fail(error);
}

}  // namespace quillory
