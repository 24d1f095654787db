/*
 * Puts the journal folder inside the user's state folder, handing on StateFolder's empty answer
 * unchanged; getenv serves when no environment is given.
 */
#include "journal/journal_folder.h"

#include <cstdlib>

#include "system/path.h"

namespace quillory {

std::string JournalFolder(const Environment& environment, std::string& error) {
  std::string state = StateFolder(environment, error);
  return state.empty() ? "" : state + kFolderSeparator + "journal";
}

std::string JournalFolder(std::string& error) {
  return JournalFolder([](const char* name) { return std::getenv(name); }, error);
}

}  // namespace quillory
