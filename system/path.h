#pragma once

// The rules of names and paths, in one place.
#include <string>
#include <string_view>

#include "system/name_codec.h"

// How a full name separates its folders.
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

// A name that stays in its folder: not empty, not "." or "..", and without a separator
// ('/' on every platform) or a NUL, which would cut it short.
inline bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
         name.find(kFolderSeparator) == std::string_view::npos;
}

// The same for a name in `codec`'s code page, walked by its characters: the second byte of
// a double-byte character may have the value of Windows' separator '\' and is none ('/' and
// NUL are never a second byte).
inline bool IsPlainFileName(std::string_view name, NameCodec& codec) {
  if (kFolderSeparator == '/') return IsPlainFileName(name);
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return false;
  const std::string text(name);  // NUL-terminated, as the codec reads it
  for (std::size_t at = 0; at < text.size(); at += codec.CharacterLength(text.c_str() + at)) {
    if (text[at] == kFolderSeparator) return false;
  }
  return true;
}
