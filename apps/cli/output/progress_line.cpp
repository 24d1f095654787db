/*
 * Redraws a single count line in place, at most once per interval, and blanks it again on Erase.
 */
#include "apps/cli/output/progress_line.h"

#include "apps/cli/output/say.h"

namespace quillory {

namespace {

constexpr auto kQuietTime = std::chrono::seconds(1);
constexpr auto kShowEvery = std::chrono::milliseconds(100);

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, int total)
    : terminal_(terminal), total_(total), start_(Clock::now()), nextShow_(start_ + kQuietTime) {}

void ProgressLine::FilesRead(int done, int total) { Show(done, total, "read"); }

void ProgressLine::FilesMoved(int done, int total) { Show(done, total, "moved"); }

void ProgressLine::Show(int done, int total, const char* what) {
  total_ = total;
  if (terminal_ == nullptr) return;
  Clock::time_point now = Clock::now();
  // The first line waits for the quiet time, so short work shows nothing; later calls inside the
  // interval only update the total.
  if (now < nextShow_) return;
  nextShow_ = now + kShowEvery;
  // The leading "\r" is counted by fprintf but takes no column: "quillory: 5 of 20 files read"
  // returns 29 and 28 is kept, the number of spaces Erase prints.
  shownLength_ = std::fprintf(terminal_, "\r%s%d of %d files %s", MessagePrefix().c_str(), done, total_, what) - 1;
  std::fflush(terminal_);
}

void ProgressLine::Erase() {
  if (terminal_ == nullptr || shownLength_ <= 0) return;
  std::fprintf(terminal_, "\r%*s\r", shownLength_, "");
  std::fflush(terminal_);
  shownLength_ = 0;
}

}  // namespace quillory
