#pragma once

#include <string>

// What the window's status line says, in one place. Numbers come first, as the command
// line's summaries have them.

// Before the first drop the line holds the template's own text.

// Ctrl+Z with none of the window's batches left to take back.
inline constexpr char kStatusUndoNothing[] = "Nothing to undo: this window has no rename left to take back";

// After a drop or a preview: "12 files, 2 not SPC files", with " (hidden)" when their rows are.
std::string DropStatusText(int files, int notSpc, bool hidden = false);

// While rows clash: the renaming moves the first of them, and the others fail.
std::string ClashStatusText(int rows);

// After a Rename: "3 renamed, 1 left as they are, 1 failed (a file of the new name already exists)".
std::string RenameStatusText(int renamed, int left, int failed, const std::string& commonestReason);

// A Rename refused before any move, since its journal cannot be written.
std::string JournalRefusedText(const std::string& reason);

// A Rename whose journal failed on the way: nothing moved after that.
std::string JournalCutText(const std::string& renameText, const std::string& reason);

// After an undo: "3 back under their old names, 1 not (not the file the rename moved)".
std::string UndoStatusText(int restored, int left, const std::string& commonestReason);
std::string UndoRefusedText(const std::string& reason);

// A format typed or pasted beyond the box's room: the rest was left out.
std::string FormatCutText(int limit);
