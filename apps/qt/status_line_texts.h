#pragma once

#include <string>

namespace quillory {

// What the window's status line says, in one place. Numbers come first, as the command
// line's summaries have them; the outcomes of a rename and an undo, and the clashes, are
// told in the command line's own words (batch/outcome_words.h).

// Before the first drop the line holds the template's own text.

// Ctrl+Z with none of the window's batches left to take back.
inline constexpr char kStatusUndoNothing[] = "Nothing to undo: this window has no rename left to take back";

// After a drop or a preview: "12 files, 2 not SPC files", with " (hidden)" when their rows are.
std::string DropStatusText(int files, int notSpc, bool hidden = false);

// A Rename refused before any move, since its journal cannot be written.
std::string JournalRefusedText(const std::string& reason);

// A Rename whose journal failed on the way: nothing moved after that.
std::string JournalCutText(const std::string& renameText, const std::string& reason);

std::string UndoRefusedText(const std::string& reason);

// While a drop loads: "Reading the files: 12345 of 100000", "Reading the files..." before
// their number is known.
std::string LoadProgressText(int done, int total);

// A format typed or pasted beyond the box's room: the rest was left out.
std::string FormatCutText(int limit);

}  // namespace quillory
