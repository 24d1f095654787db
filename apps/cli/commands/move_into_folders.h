#pragma once

#include "core/row.h"

class FileMover;
class RenameJournal;
class WalkMover;

// --folders: the row's folders walked from its base (made where missing, each journaled
// before it is made, when there is a journal), then its file moved by `mover` into the last
// of them through `walkMover`. A move that does not happen leaves none of the folders it made.
void MoveIntoFolders(Row& row, RenameJournal* journal, WalkMover& walkMover, FileMover& mover);
