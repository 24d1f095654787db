/*
 * Puts together the status line's sentences from the numbers and reasons the caller passes in;
 * nothing is kept between calls.
 */
#include "apps/qt/status_line_texts.h"

namespace quillory {

namespace {

// Only exactly 1 takes the singular, so zero reads "0 files".
std::string Count(int number, const char* one, const char* more) {
  return std::to_string(number) + " " + (number == 1 ? one : more);
}

}  // namespace

std::string DropStatusText(int files, int notSpc, bool hidden) {
  // With no such files there is nothing to hide, so (1, 0, true) gives "1 file, 0 not SPC files"
  // without the suffix.
  return Count(files, "file", "files") + ", " + Count(notSpc, "not an SPC file", "not SPC files") +
         (hidden && notSpc > 0 ? " (hidden)" : "");
}

std::string JournalRefusedText(const std::string& reason) {
  return "Nothing was renamed: " + reason;
}

std::string JournalCutText(const std::string& renameText, const std::string& reason) {
  return renameText + "; the journal could not be written (" + reason + "): nothing moved after that";
}

std::string UndoRefusedText(const std::string& reason) { return "Nothing was undone: " + reason; }

std::string LoadProgressText(int done, int total) {
  // A total of zero or less stands for a number not yet known.
  if (total <= 0) return "Reading the files...";
  return "Reading the files: " + std::to_string(done) + " of " + std::to_string(total);
}

std::string FormatCutText(int limit) {
  return "The format holds at most " + std::to_string(limit) + " characters; the rest was left out";
}

}  // namespace quillory
