#include "system/folder_files.h"

#include <algorithm>

#include "system/path.h"

namespace {


// "music/", "music/." and "music" are the same folder: its files read "music/a.spc".
std::string FolderPrefix(std::string folder) {
  while (folder.size() > 1) {
    if (IsFolderSeparator(folder.back())) {
      folder.pop_back();
    } else if (folder.size() > 2 && folder.back() == '.' && IsFolderSeparator(folder[folder.size() - 2])) {
      folder.resize(folder.size() - 2);
    } else {
      break;
    }
  }
  if (!IsFolderSeparator(folder.back())) folder += kFolderSeparator;
  return folder;
}

// Depth first without recursion: a deep tree cannot exhaust the stack.
void AppendFolderFiles(const std::string& top, bool recursive, std::vector<std::string>& files,
                       std::vector<FolderError>& errors) {
  std::vector<std::string> pending{FolderPrefix(top)};
  while (!pending.empty()) {
    std::string folder = std::move(pending.back());
    pending.pop_back();
    FolderListing listing;
    std::string reason;
    if (!ListFolder(folder, listing, reason)) {
      errors.push_back({folder, reason});
      continue;
    }
    for (const std::string& file : listing.files) files.push_back(folder + file);
    if (!recursive) continue;
    for (auto sub = listing.folders.rbegin(); sub != listing.folders.rend(); ++sub) {
      pending.push_back(folder + *sub + kFolderSeparator);
    }
  }
}

}  // namespace

std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, bool recursive,
                                       std::vector<FolderError>& errors) {
  std::vector<std::string> expanded;
  expanded.reserve(names.size());
  for (const std::string& name : names) {
    if (!name.empty() && IsFolder(name)) {
      AppendFolderFiles(name, recursive, expanded, errors);
    } else {
      expanded.push_back(name);
    }
  }
  return expanded;
}
