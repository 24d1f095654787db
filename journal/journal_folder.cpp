#include "journal/journal_folder.h"

#include <cstdlib>

#include "system/path.h"

namespace {

bool IsAbsolute(const std::string& folder) {
#ifdef _WIN32
  return folder.size() >= 3 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/');
#else
  return !folder.empty() && folder[0] == '/';
#endif
}

// The variable's folder without closing separators; empty when unset or not absolute
// (a relative one would mean a different folder from every working folder).
std::string AbsoluteFolder(const Environment& environment, const char* name) {
  const char* value = environment(name);
  std::string folder = value != nullptr ? value : "";
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == kFolderSeparator)) {
    folder.pop_back();
  }
  return IsAbsolute(folder) ? folder : "";
}

}  // namespace

std::string JournalFolder(const Environment& environment, std::string& error) {
#ifdef _WIN32
  std::string base = AbsoluteFolder(environment, "LOCALAPPDATA");
  if (!base.empty()) return base + "\\Quillory\\journal";
  error = "LOCALAPPDATA names no folder for the journal";
#else
  std::string base = AbsoluteFolder(environment, "XDG_STATE_HOME");
  if (!base.empty()) return base + "/quillory/journal";
  base = AbsoluteFolder(environment, "HOME");
  if (!base.empty()) return base + "/.local/state/quillory/journal";
  error = "neither XDG_STATE_HOME nor HOME names a folder for the journal";
#endif
  return "";
}

std::string JournalFolder(std::string& error) {
  return JournalFolder([](const char* name) { return std::getenv(name); }, error);
}
