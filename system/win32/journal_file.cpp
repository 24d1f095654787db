#include <windows.h>

#include <algorithm>
#include <string>

#include "system/journal_file.h"
#include "system/win32/system_names.h"

namespace {

constexpr wchar_t kJournalPattern[] = L"\\*.jsonl";

bool Fail(std::string& error, DWORD code = GetLastError()) {
  error = SystemReason(code);
  return false;
}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(SystemName(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The wide calls, with names in their "\\?\" form (a journal folder may lie deep).
HANDLE OpenFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  std::wstring name = SystemName(path);
  if (name.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr);
}

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
  HANDLE file = OpenFile(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
  if (file == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info;
  bool read = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!read) return {};
  auto join = [](DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; };
  return {true, info.dwVolumeSerialNumber, join(info.nFileIndexHigh, info.nFileIndexLow),
          join(info.nFileSizeHigh, info.nFileSizeLow),
          join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime)};
}

bool MakeFolders(const std::string& folder, std::string& error) {
  for (size_t end = folder.find('\\', 3);; end = folder.find('\\', end + 1)) {
    std::string level = folder.substr(0, end);
    if (!IsFolder(level) && !CreateDirectoryW(SystemName(level).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
      return Fail(error);
    }
    if (end == std::string::npos) break;
  }
  return IsFolder(folder) || Fail(error, ERROR_DIRECTORY);
}

std::vector<std::string> JournalNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((SystemName(folder) + kJournalPattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && NarrowName(found.cFileName, name)) {
      names.push_back(std::move(name));
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  HANDLE file = OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  bytes.clear();
  char block[1 << 16];
  DWORD read = 0;
  bool ok = true;
  while ((ok = ReadFile(file, block, sizeof block, &read, nullptr) != 0) && read > 0) {
    bytes.append(block, read);
  }
  if (!ok) Fail(error);
  CloseHandle(file);
  return ok;
}

std::string CurrentFolder() {
  DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring folder(size, L'\0');
  DWORD length = size > 0 ? GetCurrentDirectoryW(size, folder.data()) : 0;
  if (length == 0 || length >= size) return "";
  folder.resize(length);
  std::string narrow;
  return NarrowName(folder, narrow) ? narrow : "";
}

JournalFile::~JournalFile() {
  if (handle_ != nullptr) CloseHandle(handle_);
}

JournalFile::Created JournalFile::CreateNew(const std::string& folder, const std::string& name,
                                            std::string& error) {
  // The journal folder lies in the user's own profile, which only the user may read.
  HANDLE file = OpenFile(folder + "\\" + name, FILE_APPEND_DATA, FILE_SHARE_READ, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return kNameTaken;
    Fail(error, code);
    return kFailed;
  }
  handle_ = file;
  return kCreated;
}

bool JournalFile::OpenForAppend(const std::string& path, std::string& error) {
  HANDLE file = OpenFile(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  handle_ = file;
  return true;
}

bool JournalFile::Append(const std::string& text, std::string& error) {
  for (size_t done = 0; done < text.size();) {
    DWORD part = static_cast<DWORD>(std::min<size_t>(text.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle_, text.data() + done, part, &written, nullptr)) return Fail(error);
    if (written == 0) return Fail(error, ERROR_WRITE_FAULT);
    done += written;
  }
  return true;
}

bool JournalFile::Sync(std::string& error) { return FlushFileBuffers(handle_) != 0 || Fail(error); }

void JournalFile::CloseAndRemove(const std::string& path) {
  if (handle_ != nullptr) CloseHandle(handle_);
  handle_ = nullptr;
  DeleteFileW(SystemName(path).c_str());
}

bool JournalFile::IsOpen() const { return handle_ != nullptr; }

IdentityReader::~IdentityReader() = default;

FileIdentity IdentityReader::Of(const std::string& path) { return IdentityOf(path); }
