/*
 * Sorts a folder's name into one of the kinds by climbing from its end to the first name that
 * exists, then asking what stands there.
 */
#include "system/folder_to_make.h"

#include <algorithm>

#include "system/folder_walk.h"
#include "system/journal_file.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

bool LeadsToFolder(const std::string& folder) { return FolderWalk(folder).IsOpen(); }

}  // namespace

FolderToMake FindFolderToMake(const std::string& folder) { return FindFolderToMake(folder, MayWriteIn); }

FolderToMake FindFolderToMake(const std::string& folder, MayWriteCall mayWrite) {
  FolderToMake found;
  if (LeadsToFolder(folder)) return found;
  std::string path = WithoutClosingSeparators(folder);
  // Up to the first name that is there (a root always is).
  while (!IdentityOf(path).known) {
    // For "/a/b/c/" with only "/a" there, this collects "c", then "b"; the reversal below gives b,
    // c under "/a/".
    const char* name = AfterLastSystemSeparator(path.c_str());
    const size_t at = static_cast<size_t>(name - path.c_str());
    // No separator is left to cut at: another cut would empty `path`, and back() below needs a
    // character.
    if (at == 0) break;
    found.missing.emplace_back(name);
    path = WithoutClosingSeparators(path.substr(0, at));
  }
  std::reverse(found.missing.begin(), found.missing.end());
  found.existing = IsFolderSeparator(path.back()) ? path : path + kFolderSeparator;
  const bool dotted = std::any_of(found.missing.begin(), found.missing.end(),
                                  [](const std::string& name) { return name == "." || name == ".."; });
  // The order matters: mayWrite comes last, asked only of a folder that could be opened and when
  // no missing name is dotted.
  if (found.missing.empty()) {
    found.kind = FolderToMake::kNoFolder;
  } else if (!LeadsToFolder(found.existing)) {
    found.kind = FolderToMake::kBelowFile;
  } else if (dotted) {
    found.kind = FolderToMake::kDotted;
  } else if (!mayWrite(found.existing)) {
    found.kind = FolderToMake::kUnwritable;
  } else {
    found.kind = FolderToMake::kMissing;
  }
  return found;
}

}  // namespace quillory
