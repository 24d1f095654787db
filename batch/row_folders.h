#pragma once

#include "batch/batch.h"

namespace quillory {

// The folders of a row's new name (Row::elements but the last) walked from its base, made
// where missing, each journaled in `journal` (may be null) before it is made and kept in
// Row::folders. False when the walk cannot go on: what it made is removed again, and
// Row::reason says why where a folder is unsafe.
bool WalkRowFolders(Row& row, RenameJournal* journal, FolderWalk& walk);

// Undoes what a row's walk made when its file did not arrive: deepest first.
void RemoveFoldersMade(Row& row);

}  // namespace quillory
