#pragma once

#include <cstdio>

#include "apps/cli/output/progress_line.h"
#include "core/ports.h"
#include "system/platform.h"

namespace quillory {

// Where the moves of a batch (a renaming, an undo) are counted: on standard error when it
// is a terminal that the rows do not reach; else nowhere (null).
inline std::FILE* MoveProgressTerminal() {
  return IsStandardErrorTerminal() && !IsStandardOutputTerminal() ? stderr : nullptr;
}

// Counts the moves of a renaming on a progress line; the moves themselves are `inner`'s.
class MoveProgress : public FileMover {
 public:
  MoveProgress(FileMover& inner, ProgressLine& progress, int total)
      : inner_(inner), progress_(progress), total_(total) {}
  MoveError Move(const char* fromFullName, const char* toFullName) override {
    return Counted(inner_.Move(fromFullName, toFullName));
  }
  MoveError MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) override {
    return Counted(inner_.MoveUnchanged(fromFullName, toFullName, read));
  }
  void EndBatch() override { inner_.EndBatch(); }

 private:
  MoveError Counted(MoveError error) {
    progress_.FilesMoved(++done_, total_);
    return error;
  }

  FileMover& inner_;
  ProgressLine& progress_;
  int total_;
  int done_ = 0;
};

}  // namespace quillory
