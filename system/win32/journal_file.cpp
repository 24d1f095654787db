#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "system/journal_file.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

constexpr wchar_t kJournalPattern[] = L"\\*.jsonl";

// A journal opened to be written lets others open it too: its lock tells whether a batch is
// still running, and an open that failed for sharing would say something else. Sharing
// deletion, a batch removes a journal that came to nothing while it holds the lock, though
// another (an undo waiting for the batch to end) holds the file open.
constexpr DWORD kShareReadAndWrite = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Appending alone: every write lands at the end. Windows locks a range only through a handle
// that may read or write data, hence the read.
constexpr DWORD kAppendAndLock = FILE_APPEND_DATA | FILE_READ_DATA;

// The lock covers one byte far beyond the end of any journal: Windows' locks keep others
// from the bytes they cover, and the journal's own must stay readable.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

// Windows lets the locks of a closed handle go in its own time: a batch's end is to be seen
// by the next process at once.
void UnlockAndClose(HANDLE file) {
  OVERLAPPED at = {};
  at.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(file, 0, 1, 0, &at);  // fails, harmlessly, where this handle held no lock
  CloseHandle(file);
}

bool Fail(std::string& error, DWORD code = GetLastError()) {
  error = SystemReason(code);
  return false;
}

bool IsFolder(const std::string& path) {
  DWORD attributes = GetFileAttributesW(SystemName(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::string& path) { return GetFileAttributesW(SystemName(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

// The wide calls, with names in their "\\?\" form (a journal folder may lie deep).
HANDLE OpenFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  std::wstring name = SystemName(path);
  if (name.empty()) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(name.c_str(), access, share, nullptr, disposition, flags, nullptr);
}

HANDLE OpenToLookAt(const std::string& path, DWORD access) {
  return OpenFile(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
}

bool ReadAt(HANDLE file, uint64_t offset, size_t size, std::string& bytes) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(offset);
  if (!SetFilePointerEx(file, at, nullptr, FILE_BEGIN)) return false;
  bytes.resize(size);
  size_t done = 0;
  while (done < size) {
    DWORD part = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file, bytes.data() + done, part, &got, nullptr)) return false;
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return true;
}

FileIdentity IdentityFrom(const BY_HANDLE_FILE_INFORMATION& info) {
  auto join = [](DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; };
  return {.device = info.dwVolumeSerialNumber, .inode = join(info.nFileIndexHigh, info.nFileIndexLow),
          .size = join(info.nFileSizeHigh, info.nFileSizeLow),
          .modified = join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime), .known = true};
}

}  // namespace

FileIdentity IdentityOfOpenFile(const ReadOnlyFile& file, const void* header, size_t headerSize) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!file.IsOpen() || GetFileInformationByHandle(reinterpret_cast<HANDLE>(file.handle), &info) == 0) return {};
  FileIdentity identity = IdentityFrom(info);
  identity.headerKnown = true;
  identity.header = HeaderHash(static_cast<const char*>(header), std::min(headerSize, kHeaderBytes));
  return identity;
}

// Opened to be read where it can be, so that its first bytes join its identity.
FileIdentity IdentityOf(const std::string& path) {
  bool readable = true;
  HANDLE file = OpenToLookAt(path, GENERIC_READ);
  if (file == INVALID_HANDLE_VALUE) {
    readable = false;
    file = OpenToLookAt(path, 0);
  }
  if (file == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION info;
  FileIdentity identity;
  if (GetFileInformationByHandle(file, &info) != 0) {
    identity = IdentityFrom(info);
    char header[kHeaderBytes];
    DWORD got = 0;
    if (readable && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        ReadFile(file, header, sizeof header, &got, nullptr)) {
      identity.headerKnown = true;
      identity.header = HeaderHash(header, got);
    }
  }
  CloseHandle(file);
  return identity;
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

// The folder lies in the user's own profile, which only the user may write.
bool IsPrivateFolder(const std::string&, std::string&) { return true; }

bool JournalNamesIn(const std::string& folder, std::vector<std::string>& names, std::string& error) {
  names.clear();
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((SystemName(folder) + kJournalPattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD code = GetLastError();
    bool none = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    // A folder that is not there holds no journal; a file in its place is no folder.
    if (none && Exists(folder) && !IsFolder(folder)) return Fail(error, ERROR_DIRECTORY);
    return none || Fail(error, code);
  }
  do {
    std::string name;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && NarrowName(found.cFileName, name)) {
      names.push_back(std::move(name));
    }
  } while (FindNextFileW(search, &found));
  DWORD code = GetLastError();
  FindClose(search);
  return code == ERROR_NO_MORE_FILES || Fail(error, code);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  std::string tail;
  return ReadJournal(path, SIZE_MAX / 4, bytes, tail, error);
}

bool ReadJournal(const std::string& path, size_t edge, std::string& head, std::string& tail,
                 std::string& error) {
  head.clear();
  tail.clear();
  HANDLE file = OpenFile(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  LARGE_INTEGER size;
  bool read = GetFileSizeEx(file, &size) != 0;
  uint64_t bytes = read ? static_cast<uint64_t>(size.QuadPart) : 0;
  if (read && bytes > 2 * static_cast<uint64_t>(edge)) {
    read = ReadAt(file, 0, edge, head) && ReadAt(file, bytes - edge, edge, tail);
  } else if (read) {
    read = ReadAt(file, 0, static_cast<size_t>(bytes), head);
    for (std::string more; read && ReadAt(file, head.size(), 1 << 16, more) && !more.empty();) head += more;
  }
  if (!read) Fail(error);
  CloseHandle(file);
  return read;
}

bool RemoveJournal(const std::string& path, std::string& error) {
  return DeleteFileW(SystemName(path).c_str()) != 0 || Fail(error);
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

// Names are taken as the drop gives them: a junction stays the way to its folder.
std::string RealFolder(const std::string& folder) { return folder; }

JournalFile::~JournalFile() {
  if (handle_ != nullptr) UnlockAndClose(handle_);
}

JournalFile::Created JournalFile::CreateNew(const std::string& folder, const std::string& name,
                                            std::string& error) {
  // The journal folder lies in the user's own profile, which only the user may read.
  HANDLE file = OpenFile(folder + "\\" + name, kAppendAndLock, kShareReadAndWrite, CREATE_NEW,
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
  Close();
  HANDLE file = OpenFile(path, kAppendAndLock, kShareReadAndWrite, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
  if (file == INVALID_HANDLE_VALUE) return Fail(error);
  handle_ = file;
  return true;
}

JournalFile::Lock JournalFile::TryLock(std::string& error) {
  OVERLAPPED at = {};
  at.OffsetHigh = kLockOffsetHigh;
  if (LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return kLocked;
  DWORD code = GetLastError();
  if (code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING) return kBusy;
  Fail(error, code);
  return kUnlocked;
}

bool JournalFile::WaitForLock(std::string& error) {
  OVERLAPPED at = {};
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) || Fail(error);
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

// The name goes while the lock is held, so that one waiting for the lock finds no journal;
// a reader that shares no deletion holding it open leaves that for after the close.
void JournalFile::CloseAndRemove(const std::string& path) {
  const std::wstring name = SystemName(path);
  bool removed = DeleteFileW(name.c_str()) != 0;
  if (handle_ != nullptr) UnlockAndClose(handle_);
  handle_ = nullptr;
  if (!removed) DeleteFileW(name.c_str());
}

bool JournalFile::IsOpen() const { return handle_ != nullptr; }

void JournalFile::Close() {
  if (handle_ != nullptr) UnlockAndClose(handle_);
  handle_ = nullptr;
}

IdentityReader::~IdentityReader() = default;

FileIdentity IdentityReader::Of(const std::string& path) { return IdentityOf(path); }

}  // namespace quillory
