/*
 * Places the journal's folder under LOCALAPPDATA; an empty result means failure, with the reason
 * in `error`.
 */
#include "system/state_folder.h"

namespace quillory {

std::string StateFolder(const Environment& environment, std::string& error) {
  std::string base = AbsoluteFolderOf(environment, "LOCALAPPDATA");
  if (!base.empty()) return base + "\\Quillory";
  error = "LOCALAPPDATA names no folder for the journal";
  return "";
}

}  // namespace quillory
