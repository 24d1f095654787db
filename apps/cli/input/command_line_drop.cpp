#include "apps/cli/input/command_line_drop.h"

#include <utility>

#include "system/journal_file.h"
#include "system/path.h"

namespace quillory {

CommandLineDrop::CommandLineDrop(std::vector<std::string> fullNames, ProgressLine& progress)
    : fullNames_(std::move(fullNames)), progress_(progress) {}

int CommandLineDrop::Count() { return static_cast<int>(fullNames_.size()); }

// Handed over, not copied: the load asks for each name once and keeps its own.
std::string CommandLineDrop::NameAt(int index) { return std::move(fullNames_[index]); }

// The file list holds its own copies of the names from now on.
void CommandLineDrop::Release() {
  fullNames_ = {};
  progress_.Erase();
}

// The current folder once, not a system call per file; taken from the system as it is,
// so that a folder "Música" stays "Música".
std::vector<std::string> FullNames(std::vector<std::string> names) {
  const std::string folder = CurrentFolder();
  for (std::string& name : names) name = FullName(std::move(name), folder);
  return names;
}

}  // namespace quillory
