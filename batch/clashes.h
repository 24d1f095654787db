#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/row.h"
#include "core/ports.h"

namespace quillory {

// How full names compare on this system, and whether a name is taken on disk.
struct ClashRules {
  bool ignoreCase = false;  // "A.spc" and "a.spc" name one file
  // Whether a file other than the one named `own` bears `fullName` now.
  std::function<bool(const std::string& own, const std::string& fullName)> isTaken;
  // The same text for every path that leads to one folder ("m/./", "m/x/../", a symlink to
  // m/); left empty, a folder is its path.
  std::function<std::string(const std::string& folder)> folderIdentity;
  // How many threads may look at the disk at once (isTaken and folderIdentity are then
  // asked from several).
  int workers = 1;
};

// Marks every named row whose new full name another row also wants, or that a file other
// than the row's own already bears (that first: the row would not move even if it were
// alone). Returns how many rows were marked.
int MarkClashes(std::vector<Row>& rows, const ClashRules& rules);

// After MarkClashes: the first row that wants a name keeps it (unless a file bears it);
// every other marked row is numbered " (2)", " (3)"... in front of ".spc", the lowest that
// no row wants and no file bears. A numbered name is held to the same length as any new
// name: a row it would not fit gets the too-long status. Returns the indexes of the rows
// whose column 1 changed.
std::vector<size_t> SuffixClashes(std::vector<Row>& rows, const ClashRules& rules, NameCodec& codec);

}  // namespace quillory
