#pragma once

#include <string_view>

#include "tags/folder_separator.h"

// A name that stays in its folder: not empty, not "." or "..", and without a separator
// ('/' on every platform) or a NUL, which would cut it short.
inline bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos &&
         name.find(kFolderSeparator) == std::string_view::npos;
}
