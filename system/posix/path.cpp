#include "system/path.h"

#include <cstring>

namespace quillory {

// The engine's code pages and UTF-8 never hold '/' inside a character.
const char* AfterLastSeparator(const char* path) {
  const char* last = std::strrchr(path, kFolderSeparator);
  return last != nullptr ? last + 1 : path;
}

const char* AfterLastSystemSeparator(const char* name) { return AfterLastSeparator(name); }

}  // namespace quillory
