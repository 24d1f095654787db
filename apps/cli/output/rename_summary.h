#pragma once

#include <string>
#include <vector>

#include "batch/row.h"

namespace quillory {

// The line that ends every renaming: how many rows were renamed, left as they are (no new
// name), skipped (a clash left as --on-conflict skip asks; told only when there is one) and
// failed, with the commonest reason of the failures.
std::string RenameSummary(const std::vector<Row>& rows);

// The same for an undo, whose rows all held a name: how many files were moved back, how
// many were under their old names already (`alreadyBack`: moves the batch was cut short
// before telling, which never happened) and how many left where they are, with the
// commonest reason.
// `unpackedRemoved`: of `madeRemoved`, a set's members.
std::string UndoSummary(const std::vector<Row>& rows, std::size_t alreadyBack = 0, std::size_t madeRemoved = 0,
                        std::size_t madeKept = 0, std::size_t unpackedRemoved = 0);

}  // namespace quillory
