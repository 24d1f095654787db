/*
 * Lists the files and subfolders of one folder, each sorted by byte value, and tells whether a
 * name is a folder. Names go to the system in wide form and come back narrowed; one that does not
 * narrow is counted instead of stored. ListFolder can therefore return false with a filled
 * listing: the names that could be written are there, and reason tells how many were not. If the
 * enumeration itself breaks off, the listing is emptied.
 */
#include <windows.h>

#include <algorithm>

#include "system/folder_files.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

bool IsDotOrDotDot(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;

}  // namespace

// The wide listing: the ANSI one gives a name the code page cannot hold as a look-alike,
// which may be a neighbour's name. Such a name is left out, and said.
bool ListFolder(const std::string& folder, FolderListing& listing, std::string& reason) {
  std::wstring pattern = SystemName(folder);
  if (pattern.empty()) {
    reason = "the folder's name cannot be written in this code page";
    return false;
  }
  // A drive root may already end in a separator, and a second one must not go before the star.
  if (pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((pattern + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;  // an empty drive root
    reason = SystemReason(error);
    return false;
  }
  int unwritten = 0;
  do {
    // In a do-while loop, continue goes on to the condition, so the next entry is still fetched.
    if (IsDotOrDotDot(found.cFileName)) continue;
    std::string name;
    if (!NarrowName(found.cFileName, name)) {
      ++unwritten;
      continue;
    }
    DWORD attributes = found.dwFileAttributes;
    if ((attributes & kNotAFile) == 0) {
      listing.files.push_back(std::move(name));
    } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
               (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
      listing.folders.push_back(std::move(name));  // junctions and symlinks are not followed
    }
  } while (FindNextFileW(search, &found));
  // Read before FindClose, which could overwrite the error that ended the loop.
  DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    listing = {};
    reason = SystemReason(error);
    return false;
  }
  std::sort(listing.files.begin(), listing.files.end());
  std::sort(listing.folders.begin(), listing.folders.end());
  if (unwritten > 0) {
    reason = std::to_string(unwritten) + (unwritten == 1 ? " name" : " names") +
             " in it cannot be written in this code page";
    return false;
  }
  return true;
}

// A name that SystemName turns into nothing, or that cannot be queried, counts as no folder.
bool IsFolder(const std::string& name) {
  std::wstring system = SystemName(name);
  DWORD attributes = system.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(system.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace quillory
