#pragma once

#include <string>

#include "ui/ports.h"

// One row of the preview, kept beyond the renaming (which deletes the rows of moved files),
// with what became of its file.
struct Row {
  std::string original;  // column 0: the file name, engine text
  std::string renamed;   // column 1: the new name, or a status text beginning with '*'
  bool named = false;    // column 1 holds a new name
  bool moved = false;
  MoveError error = MoveFailed;  // the outcome of its move, once the renaming has told it
};
