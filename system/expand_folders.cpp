/*
 * Replaces each folder in a list of names by the files in it, leaving other names where they
 * stand. ExpandFolders sends a folder to AppendFolderFiles, which lists it, lets TakeFiles filter
 * and order its files, and goes on into subfolders when the expansion is recursive. Paths are
 * built by plain joining, so a folder's string must end in a separator throughout the walk;
 * FolderPrefix sees to that for the first and each push for the rest. Errors and counts gather in
 * one FolderReport across the names.
 */
#include <algorithm>

#include "system/folder_files.h"
#include "system/natural_order.h"
#include "system/path.h"

namespace quillory {

namespace {

// "music/", "music/." and "music" are the same folder: its files read "music/a.spc".
std::string FolderPrefix(std::string folder) {
  // "music/./" loses its separator, then "/.", and leaves "music". The size tests keep a lone "/"
  // whole. The folder must not be empty, since back() is taken.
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

void Order(std::vector<std::string>& names, const FolderExpansion& expansion) {
  // Without naturalOrder the names stay as ListFolder gave them.
  if (expansion.naturalOrder) {
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  }
}

// The files of `listing` that the expansion takes, the others counted.
void TakeFiles(const std::string& folder, FolderListing& listing, const FolderExpansion& expansion,
               std::vector<std::string>& files, FolderReport& report) {
  if (expansion.spcOnly) {
    // Stable, so that the files kept hold their listed order when no sort follows.
    auto kept = std::stable_partition(listing.files.begin(), listing.files.end(), IsSpcOrSetName);
    report.leftOut += static_cast<uint64_t>(listing.files.end() - kept);
    listing.files.erase(kept, listing.files.end());
  }
  Order(listing.files, expansion);
  for (const std::string& file : listing.files) files.push_back(folder + file);
}

// Whether a subfolder of `folder`, at any depth, holds a file that `expansion` takes; a
// folder that cannot be read holds none. Only a hint hangs on it: a home folder of no SPC
// files is not walked whole.
bool SubfoldersHoldFiles(const std::string& folder, const std::vector<std::string>& subfolders,
                         const FolderExpansion& expansion) {
  // Past this many folders the answer is false, and the hint is merely not given.
  constexpr int kFoldersLookedAt = 1000;
  std::vector<std::string> pending;
  for (const std::string& sub : subfolders) pending.push_back(folder + sub + kFolderSeparator);
  for (int looked = 0; !pending.empty() && looked < kFoldersLookedAt; ++looked) {
    std::string next = std::move(pending.back());
    pending.pop_back();
    FolderListing listing;
    std::string reason;
    if (!ListFolder(next, listing, reason)) continue;
    if (std::any_of(listing.files.begin(), listing.files.end(),
                    [&](const std::string& file) { return !expansion.spcOnly || IsSpcOrSetName(file); })) {
      return true;
    }
    for (const std::string& sub : listing.folders) pending.push_back(next + sub + kFolderSeparator);
  }
  return false;
}

// Depth first without recursion: a deep tree cannot exhaust the stack.
void AppendFolderFiles(const std::string& top, const FolderExpansion& expansion, std::vector<std::string>& files,
                       FolderReport& report) {
  std::vector<std::string> pending{FolderPrefix(top)};
  while (!pending.empty()) {
    std::string folder = std::move(pending.back());
    pending.pop_back();
    FolderListing listing;
    std::string reason;
    // A listing that failed part-way keeps the names that could be read.
    if (!ListFolder(folder, listing, reason)) report.errors.push_back({folder, reason});
    size_t before = files.size();
    TakeFiles(folder, listing, expansion, files, report);
    if (!expansion.recursive) {
      if (files.size() == before && SubfoldersHoldFiles(folder, listing.folders, expansion)) {
        report.filesOnlyBelow.push_back(folder);
      }
      continue;
    }
    Order(listing.folders, expansion);
    // Pushed in reverse because the last one pushed is popped first: with a and b, a's whole tree
    // is done before b. A folder's own files come before its subfolders'.
    for (auto sub = listing.folders.rbegin(); sub != listing.folders.rend(); ++sub) {
      pending.push_back(folder + *sub + kFolderSeparator);
    }
  }
}

}  // namespace

bool HasExtension(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  std::string_view end = name.substr(name.size() - extension.size());
  // Only the name's letters are lowered, and only A to Z, so the extension must be given in lower
  // case.
  return std::equal(end.begin(), end.end(), extension.begin(), [](char c, char lower) {
    return (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) == lower;
  });
}

bool HasSpcExtension(const std::string& name) { return HasExtension(name, ".spc"); }

// Of the set kinds only .rsn is taken from a folder; with spcOnly a .rar, .7z or .zip counts as
// left out.
bool IsSpcOrSetName(const std::string& name) { return HasSpcExtension(name) || HasExtension(name, ".rsn"); }

std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, const FolderExpansion& expansion,
                                       FolderReport& report) {
  std::vector<std::string> expanded;
  expanded.reserve(names.size());
  for (const std::string& name : names) {
    // An empty name is not looked up and, like a file's name, is passed on as it is.
    if (!name.empty() && IsFolder(name)) {
      AppendFolderFiles(name, expansion, expanded, report);
    } else {
      expanded.push_back(name);
    }
  }
  return expanded;
}

std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, bool recursive,
                                       std::vector<FolderError>& errors) {
  FolderReport report;
  // The report's leftOut and filesOnlyBelow are dropped here; only its errors reach the caller,
  // added behind those already in the vector.
  std::vector<std::string> expanded = ExpandFolders(names, {.recursive = recursive}, report);
  errors.insert(errors.end(), report.errors.begin(), report.errors.end());
  return expanded;
}

}  // namespace quillory
