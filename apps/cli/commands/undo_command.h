#pragma once

#include <string>

namespace quillory {

struct CommandEntry;

// undo: a batch's moves taken back.
struct UndoOptions {
  std::string journal;  // the batch named; empty: the newest not undone made here or below
};

extern const quillory::CommandEntry kUndoCommand;

}  // namespace quillory
