/*
 * Tries two variables in order; a relative value comes back empty from AbsoluteFolderOf, so it
 * falls through like an unset one.
 */
#include "system/state_folder.h"

namespace quillory {

std::string StateFolder(const Environment& environment, std::string& error) {
  std::string base = AbsoluteFolderOf(environment, "XDG_STATE_HOME");
  if (!base.empty()) return base + "/quillory";
  base = AbsoluteFolderOf(environment, "HOME");
  if (!base.empty()) return base + "/.local/state/quillory";
  error = "neither XDG_STATE_HOME nor HOME names a folder for the journal";
  return "";
}

}  // namespace quillory
