#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "batch/row.h"

namespace quillory {

// The words a batch's outcome is told in, one set for every face: the command line's
// summaries and the windows' status lines say the same.

// A renaming's rows: how many were renamed, left as they are (no new name, or their own;
// the copies of another file among them), skipped (a clash left as the first row won it;
// told only when there is one) and failed, with the commonest reason of the failures:
// "3 renamed, 1 left as they are, 1 skipped (their new name is taken), 0 failed".
std::string RenameOutcomeText(const std::vector<Row>& rows);

// An undo's rows, which all held a name: moved back, already under their old names
// (`alreadyBack`, told only when there are some), left, with the commonest reason.
// "; 3 unpacked files removed, 1 made file removed, 1 kept (changed since they were made)"
// of an undo, `unpacked` of the `removed` a set's members; empty for none.
std::string MadeFilesUndoneText(size_t removed, size_t kept, size_t unpacked = 0);
std::string UndoOutcomeText(const std::vector<Row>& rows, std::size_t alreadyBack = 0);

// Why a row's new name is not its alone: "another row wants the name", "a file of the name
// exists"; empty for none.
const char* ClashText(Clash clash);

// How a preview's clashes stand: "2 rows want a new name that another row or an existing
// file has; the first row wins", and once numbered, "1 row was numbered apart from another
// row or an existing file".
std::string ClashesLeftText(int marked);
std::string ClashesNumberedText(int numbered);

}  // namespace quillory
