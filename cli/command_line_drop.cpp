#include "cli/command_line_drop.h"

#include <algorithm>
#include <filesystem>
#include <utility>

CommandLineDrop::CommandLineDrop(std::vector<std::string> fullNames, ProgressLine& progress)
    : fullNames_(std::move(fullNames)), progress_(progress) {}

int CommandLineDrop::Count() { return static_cast<int>(fullNames_.size()); }

std::string CommandLineDrop::NameAt(int index) { return fullNames_[index]; }

// The file list holds its own copies of the names from now on.
void CommandLineDrop::Release() {
  fullNames_ = {};
  progress_.Erase();
}

std::vector<std::string> FullNames(const std::vector<std::string>& names) {
  namespace fs = std::filesystem;
  std::vector<std::string> fullNames;
  fullNames.reserve(names.size());
  std::error_code error;
  const fs::path folder = fs::current_path(error);  // once: not a system call per file
  for (const std::string& name : names) {
    fs::path path(name);
    fullNames.push_back(path.is_absolute() ? name : (folder / path).string());
#ifdef _WIN32
    // The system reads '/' as '\', the file list only '\': "in/b.spc" would have its new
    // name in the folder above. No ANSI code page has 0x2F inside a character.
    std::replace(fullNames.back().begin(), fullNames.back().end(), '/', '\\');
#endif
  }
  return fullNames;
}
