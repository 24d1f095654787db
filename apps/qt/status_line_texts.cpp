#include "apps/qt/status_line_texts.h"

namespace {

std::string Count(int number, const char* one, const char* more) {
  return std::to_string(number) + " " + (number == 1 ? one : more);
}

std::string WithReason(std::string text, int failed, const std::string& reason) {
  if (failed > 0 && !reason.empty()) text += " (" + reason + ")";
  return text;
}

}  // namespace

std::string DropStatusText(int files, int notSpc, bool hidden) {
  return Count(files, "file", "files") + ", " + Count(notSpc, "not an SPC file", "not SPC files") +
         (hidden && notSpc > 0 ? " (hidden)" : "");
}

std::string ClashStatusText(int rows) {
  return Count(rows, "row wants", "rows want") + " a name another row has; the first wins";
}

std::string RenameStatusText(int renamed, int left, int failed, const std::string& commonestReason) {
  std::string text = std::to_string(renamed) + " renamed, " + std::to_string(left) +
                     " left as they are, " + std::to_string(failed) + " failed";
  return WithReason(text, failed, commonestReason);
}

std::string JournalRefusedText(const std::string& reason) {
  return "Nothing was renamed: " + reason;
}

std::string JournalCutText(const std::string& renameText, const std::string& reason) {
  return renameText + "; the journal could not be written (" + reason + "): nothing moved after that";
}

std::string UndoStatusText(int restored, int left, const std::string& commonestReason) {
  std::string text = Count(restored, "file back under its old name", "files back under their old names");
  if (left > 0) text = WithReason(text + ", " + std::to_string(left) + " not", left, commonestReason);
  return text;
}

std::string UndoRefusedText(const std::string& reason) { return "Nothing was undone: " + reason; }

std::string FormatCutText(int limit) {
  return "The format holds at most " + std::to_string(limit) + " characters; the rest was left out";
}
