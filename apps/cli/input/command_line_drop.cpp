#include "apps/cli/input/command_line_drop.h"

#include <filesystem>
#include <utility>

#include "system/path.h"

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

std::vector<std::string> FullNames(std::vector<std::string> names) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::current_path(error);  // once: not a system call per file
  for (std::string& name : names) {
    // Told without parsing the name into a path: a list holds thousands.
    if (!IsAbsolutePath(name)) name = (folder / fs::path(name)).string();
    // The system reads '/' as '\', the file list only '\': "in/b.spc" would have its new
    // name in the folder above. No ANSI code page has 0x2F inside a character.
    UseFolderSeparators(name);
  }
  return names;
}
