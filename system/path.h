#pragma once

// The rules of names and paths, in one place.
#include <cctype>
#include <string>
#include <string_view>

#include "system/name_codec.h"

// What differs between the systems: the separator, absolute paths, what a name holds.
#ifdef _WIN32
#include "system/win32/path_rules.h"
#else
#include "system/posix/path_rules.h"
#endif

// Whether `c` separates folders: '/' on every system, and the system's own separator.
inline bool IsFolderSeparator(char c) { return c == '/' || c == kFolderSeparator; }

// Names typed with '/' written with the system's separator, which the file list splits at.
inline void UseFolderSeparators(std::string& name) {
  if (kFolderSeparator == '/') return;
  for (char& c : name) {
    if (c == '/') c = kFolderSeparator;
  }
}

// A name that stays in its folder: not empty, not "." or "..", and without a separator
// ('/' on every platform) or a NUL, which would cut it short.
inline bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
         name.find(kFolderSeparator) == std::string_view::npos &&
         name.find_first_of(kNameStreamMarks) == std::string_view::npos;
}

// The same for a name in `codec`'s code page, walked by its characters: the second byte of
// a double-byte character may have the value of Windows' separator '\' and is none ('/' and
// NUL are never a second byte).
inline bool IsPlainFileName(std::string_view name, NameCodec& codec) {
  if (kFolderSeparator == '/') return IsPlainFileName(name);
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return false;
  if (name.find_first_of(kNameStreamMarks) != std::string_view::npos) return false;
  const std::string text(name);  // NUL-terminated, as the codec reads it
  for (std::size_t at = 0; at < text.size(); at += codec.CharacterLength(text.c_str() + at)) {
    if (text[at] == kFolderSeparator) return false;
  }
  return true;
}

// A folder name that --folders refuses: empty, "." or "..", or only dots and blanks (which
// Windows would cut to nothing, or to a dot).
inline bool IsDotsOrBlanks(std::string_view name) {
  return name.find_first_not_of(". ") == std::string_view::npos;
}

// Whether `path` lies below `folder` (with its separator): one or more plain names joined
// by separators, none of them "." or "..".
inline bool LiesBelow(std::string_view path, std::string_view folder) {
  if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
  std::string_view rest = path.substr(folder.size());
  for (std::size_t start = 0;;) {
    std::size_t end = start;
    while (end < rest.size() && !IsFolderSeparator(rest[end])) ++end;
    if (!IsPlainFileName(rest.substr(start, end - start))) return false;
    if (end == rest.size()) return true;
    start = end + 1;
  }
}

// Windows' names of devices (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$,
// CONOUT$), in any case and with any extension or trailing spaces: where the system reads
// a name its own way, "nul.spc" or "COM1.spc" there is the device, not a file.
inline bool IsReservedDeviceName(std::string_view fileName) {
  std::string_view stem = fileName.substr(0, fileName.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper;
  for (char c : stem) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$") {
    return true;
  }
  if (upper.size() != 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
    return false;
  }
  return upper[3] >= '1' && upper[3] <= '9';
}
