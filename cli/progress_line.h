#pragma once

#include <chrono>
#include <cstdio>

// A one-line count of files read, on a terminal, once reading has taken about a second;
// erased at the end so that nothing of it stays on the screen.
class ProgressLine {
 public:
  ProgressLine(std::FILE* terminal, int total);  // terminal null: shows nothing
  void Step();   // one more file is being read
  void Erase();

 private:
  using Clock = std::chrono::steady_clock;
  std::FILE* terminal_;
  int total_;
  int done_ = 0;
  int shownLength_ = 0;
  Clock::time_point start_;
  Clock::time_point nextShow_;
};
