/*
 * Reads a null value as empty text, so unset and relative variables both end at the absolute-path
 * test.
 */
#include "system/state_folder.h"

#include "system/path.h"

namespace quillory {

std::string AbsoluteFolderOf(const Environment& environment, const char* name) {
  const char* value = environment(name);
  std::string folder = WithoutClosingSeparators(value != nullptr ? value : "");
  return IsAbsolutePath(folder) ? folder : "";
}

}  // namespace quillory
