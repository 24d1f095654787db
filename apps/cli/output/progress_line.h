#pragma once

#include <chrono>
#include <cstdio>

#include "core/drop_loading.h"

namespace quillory {

// A one-line count of files read (or moved), on a terminal, once the work has taken about a
// second; erased at the end so that nothing of it stays on the screen.
class ProgressLine : public LoadProgress {
 public:
  ProgressLine(std::FILE* terminal, int total);  // terminal null: shows nothing
  void FilesRead(int done, int total) override;
  void FilesMoved(int done, int total);
  void Erase();

 private:
  using Clock = std::chrono::steady_clock;
  void Show(int done, int total, const char* what);
  std::FILE* terminal_;
  int total_;
  int shownLength_ = 0;
  Clock::time_point start_;
  Clock::time_point nextShow_;
};

}  // namespace quillory
