/*
 * Writes bytes to a newly made, randomly named file in the user's temporary folder and deletes
 * such files again. WriteTemporaryFile tries fresh names until one is free, and removes its file
 * if writing or closing fails. The macro must be defined before stdlib.h is included, or rand_s is
 * not declared.
 */
#define _CRT_RAND_S
#include <stdlib.h>

#include <windows.h>

#include <cstdio>
#include <string>

#include "system/temporary_file.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

constexpr int kTries = 100;

bool Fail(std::string& error, DWORD code) {
  error = SystemReason(code);
  return false;
}

// Sixteen hexadecimal digits from the system's random numbers.
std::string RandomPart() {
  unsigned int high = 0;
  unsigned int low = 0;
  rand_s(&high);
  rand_s(&low);
  // Sixteen digits and the closing null; 0x1a and 0xff give "0000001a000000ff".
  char text[17];
  std::snprintf(text, sizeof text, "%08x%08x", high, low);
  return text;
}

}  // namespace

// The user's temporary folder is the user's alone, and the file is made new in it (never
// through a name already there).
bool WriteTemporaryFile(const std::string& prefix, const std::string& suffix, std::string_view bytes,
                        std::string& path, std::string& error) {
  wchar_t folder[MAX_PATH + 1];
  DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  std::string narrowFolder;
  if (length == 0 || length > MAX_PATH) return Fail(error, GetLastError());
  if (!NarrowName({folder, length}, narrowFolder)) return Fail(error, ERROR_INVALID_NAME);
  for (int i = 0; i < kTries; ++i) {
    // The system returns the folder with its closing backslash, so the prefix can follow directly.
    std::string name = narrowFolder + prefix + RandomPart() + suffix;
    HANDLE file = CreateFileW(SystemName(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // Only a name already taken earns another try; other errors would probably repeat, so they
      // end the call.
      if (GetLastError() == ERROR_FILE_EXISTS) continue;
      return Fail(error, GetLastError());
    }
    DWORD written = 0;
    bool wrote = bytes.size() <= MAXDWORD &&
                 WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                 written == bytes.size();
    // Taken before CloseHandle, which could replace the write's error code.
    DWORD code = GetLastError();
    if (!CloseHandle(file) && wrote) {
      wrote = false;
      code = GetLastError();
    }
    if (!wrote) {
      // The file was opened without sharing, so it can be deleted only after the close above.
      DeleteFileW(SystemName(name).c_str());
      return Fail(error, code == 0 ? ERROR_DISK_FULL : code);
    }
    // `path` is set only on success; the file then stays until the caller removes it.
    path = std::move(name);
    return true;
  }
  return Fail(error, ERROR_FILE_EXISTS);
}

bool RemoveTemporaryFile(const std::string& path, std::string& error) {
  return DeleteFileW(SystemName(path).c_str()) || Fail(error, GetLastError());
}

}  // namespace quillory
