#pragma once

#include <string>
#include <vector>

namespace quillory {

// A folder a batch is to file into, which may not exist yet: the deepest of its folders
// that does, and the names below it that are to be made.
struct FolderToMake {
  enum Kind {
    kExists,      // the folder is there
    kMissing,     // `missing` are to be made in `existing`, which the user may write
    kNoFolder,    // the name is taken by something that is no folder
    kBelowFile,   // `existing`, on its way, is no folder
    kUnwritable,  // `existing` may not be written by the user
    kDotted,      // a missing name is "." or "..": no folder to make
  };
  Kind kind = kExists;
  std::string existing;              // a full name with its separator
  std::vector<std::string> missing;  // from the top down
};

// `folder`: a full name with its separator.
FolderToMake FindFolderToMake(const std::string& folder);

// The same, asking `mayWrite` whether the user may make folders in one: tests stand in for
// the system's answer (the superuser's is always yes).
using MayWriteCall = bool (*)(const std::string& folder);
FolderToMake FindFolderToMake(const std::string& folder, MayWriteCall mayWrite);

}  // namespace quillory
