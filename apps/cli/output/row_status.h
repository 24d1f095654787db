#pragma once

#include <string>

#include "batch/row.h"

namespace quillory {

// The stable code of what a row says, for scripts: "named", "conflict", "suffixed", or the
// code of its status text ("notSpc", "formatInvalid", "someMissing", "nothingFound",
// "tooLong", "nameCut", "nameOutsideCodePage").
const char* PreviewStatus(const Row& row);

// After the renaming: for a row that held a name, what became of its move ("moved",
// "unchanged" for a file that already bore it, "skipped" for a clash left as skip asks,
// "targetExists", "sourceMissing", "accessDenied", "nameTooLong", "folderChanged",
// "noSafeRename", "moveFailed");
// for any other row its preview's code.
const char* RenameStatus(const Row& row);

// A short note on a row's clash for the table; empty for none.
std::string ClashNote(const Row& row);

}  // namespace quillory
