#include "system/state_folder.h"

#include "system/path.h"

std::string AbsoluteFolderOf(const Environment& environment, const char* name) {
  const char* value = environment(name);
  std::string folder = value != nullptr ? value : "";
  while (folder.size() > 1 && IsFolderSeparator(folder.back())) folder.pop_back();
  return IsAbsolutePath(folder) ? folder : "";
}
