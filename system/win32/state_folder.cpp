/*
 * Places the journal's folder under LOCALAPPDATA, or returns an empty name and sets error.
 */
#include "system/state_folder.h"

std::string StateFolder(const Environment& environment, std::string& error) {
  std::string base = AbsoluteFolderOf(environment, "LOCALAPPDATA");
  if (!base.empty()) return base + "\\Quillory";
  error = "LOCALAPPDATA names no folder for the journal";
  return "";
}
