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

namespace quillory {

// Whether `c` separates folders: '/' on every system, and the system's own separator.
inline bool IsFolderSeparator(char c) { return c == '/' || c == kFolderSeparator; }

// Whether `name` holds a folder separator of either kind.
inline bool HasFolderSeparator(std::string_view name) {
  for (char c : name) {
    if (IsFolderSeparator(c)) return true;
  }
  return false;
}

// `path` without the separators that close it, keeping its first `keep` characters (a
// root: "/", or "C:\").
inline std::string WithoutClosingSeparators(std::string path, std::size_t keep = 1) {
  while (path.size() > keep && IsFolderSeparator(path.back())) path.pop_back();
  return path;
}

// Behind the last folder separator of a full name (its start when it holds none): its file
// name. The characters are walked, not the bytes: in a double-byte code page (932 on
// Windows) a character's second byte may have the separator's value ('ソ' is 0x83 0x5C).
// For the engine's text, in the engine's code page:
const char* AfterLastSeparator(const char* path);
inline char* AfterLastSeparator(char* path) {
  return const_cast<char*>(AfterLastSeparator(static_cast<const char*>(path)));
}
// For a name as the file system has it, in the system's own encoding:
const char* AfterLastSystemSeparator(const char* name);

// A name as Windows reads it, made full against the current folder `current` (itself
// full), with '/' written '\\' (the file list splits at '\\' only, and no code page has
// 0x2F inside a character). Full already: "C:\\...", "\\\\server\\share\\...", "\\\\?\\..."
// and "\\\\.\\...". "\\music\\a.spc" is from the root of the current drive or share;
// "D:a.spc" from drive D's current folder, which is known only where D is the current
// drive, its root otherwise. '.', '..' and trailing dots are left for the file calls,
// which take them as the system reads them.
inline std::string WindowsFullName(std::string name, const std::string& current) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  bool drive = name.size() >= 2 && isLetter(name[0]) && name[1] == ':';
  if (drive && name.size() >= 3 && name[2] == '\\') return name;
  if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') return name;
  std::string folder = current;
  if (drive) {
    bool here = current.size() >= 2 && current[1] == ':' && upper(current[0]) == upper(name[0]);
    folder = here ? current : name.substr(0, 2) + '\\';
    name.erase(0, 2);
  } else if (!name.empty() && name[0] == '\\') {
    // The root: "C:", or "\\\\server\\share".
    std::size_t end = 2;
    if (current.size() >= 2 && current[0] == '\\' && current[1] == '\\') {
      end = current.find('\\', 2);
      end = end == std::string::npos ? current.size() : current.find('\\', end + 1);
      if (end == std::string::npos) end = current.size();
    }
    return current.substr(0, end) + name;
  }
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder + name;
}

// The same on this system: a POSIX name is full when it begins with '/'.
inline std::string FullName(std::string name, const std::string& current) {
  if (kFolderSeparator == '\\') return WindowsFullName(std::move(name), current);
  if (!name.empty() && name[0] == '/') return name;
  return current + (current.empty() || current.back() != '/' ? "/" : "") + name;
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

// A folder name that the system would not keep as it is: one ending in a dot or a blank,
// where the system strips them.
inline bool IsStrippedFolderName(std::string_view name) {
  return kClosingDotsAndBlanksStripped && !name.empty() && (name.back() == '.' || name.back() == ' ');
}

// Whether `holds` is true of every element of `path`, the pieces between its separators
// (an empty piece too, where two stand side by side or one ends it).
template <typename Holds>
bool EveryPathElement(std::string_view path, Holds holds) {
  for (std::size_t start = 0;;) {
    std::size_t end = start;
    while (end < path.size() && !IsFolderSeparator(path[end])) ++end;
    if (!holds(path.substr(start, end - start))) return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// Whether `path` lies below `folder` (with its separator): one or more plain names joined
// by separators, none of them "." or "..".
inline bool LiesBelow(std::string_view path, std::string_view folder) {
  if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
  return EveryPathElement(path.substr(folder.size()), [](std::string_view name) { return IsPlainFileName(name); });
}

// Windows' names of devices (CON, PRN, AUX, NUL, COM1 to COM9 and COM¹ to COM³, LPT1 to
// LPT9 and LPT¹ to LPT³, CONIN$, CONOUT$), in any case and with any extension or trailing
// spaces: where the system reads a name its own way, "nul.spc" or "COM1.spc" there is the
// device, not a file. The name is UTF-8.
inline bool IsReservedDeviceName(std::string_view fileName) {
  std::string_view stem = fileName.substr(0, fileName.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  std::string upper;
  for (char c : stem) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
      upper == "CONOUT$") {
    return true;
  }
  if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0)) {
    return false;
  }
  std::string_view number = std::string_view(upper).substr(3);
  if (number.size() == 1) return number[0] >= '1' && number[0] <= '9';
  return number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3";  // superscript 1, 2, 3
}

}  // namespace quillory
