#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// The list `edit` opens in an editor: a header of comments, then one line a row, numbered
// from 1, its new name behind its number and a tab, its old name shown behind another tab
// and "# ". A row without a name (a status) is the same line behind a '#'. The number, not
// the text, ties a line to its row, so nothing typed into a name can be taken for another
// row; an old name is shown with its control characters as '?', so it is one line.
//
//   1	Cyber Knight 2 - Field 3.spc	# spctag-bar.spc
//   #2	* ID666 tag was missing some items	# elix.spc

// A row as the list shows it; all texts UTF-8.
struct ListedRow {
  std::string name;     // the new name (with --folders, its folders too); or the status text
  bool named = false;   // the row holds a new name, not a status
  bool nameable = true;  // a status row that may be given a name
  std::string oldName;  // the file's name as it is now, as the list shows it
  std::string ownName;  // the same, as the file system has it: a row set back to it is left
  std::string folder;   // the file's folder, as rows from several folders show it ("" for one)
  std::string file;     // its full name: a list is taken only for the rows it was written for
};

// How the list is written for this system's editors: notepad wants a byte-order mark and
// CRLF line ends; both are read back on every system.
struct ListStyle {
  bool byteOrderMark = false;
  bool crlf = false;
  bool folders = false;  // the header tells that '/' makes folders
};

std::string WriteEditList(const std::vector<ListedRow>& rows, const ListStyle& style);

// What the list, read back, asks of one row.
enum class RowEdit {
  Unchanged,  // the name the preview gave it (or, for a status row, none)
  Renamed,    // a name typed into it
  Left,       // set back to its old name, or put behind a '#': its file stays as it is
};

struct EditedRow {
  RowEdit edit = RowEdit::Unchanged;
  std::string name;   // Renamed: as typed, with ".spc" where it had none
  std::size_t line = 0;  // where the row is in the list
};

// A reason the list cannot be taken, on its line (0: of the whole list).
struct ListFault {
  std::size_t line = 0;
  std::string text;
};

struct ReadBackList {
  std::vector<EditedRow> rows;   // one a listed row, in their order
  std::vector<ListFault> faults;  // in the order of the lines; any refuses the whole list
};

// Reads the edited list against the rows it was written with. `folders`: a '/' (and the
// system's own separator) in a name makes folders, none of which may be empty, "." or
// ".."; without it a separator would leave the file's folder and is refused. A list whose
// header tells of other rows (other files or other new names: the files, the format or the
// options changed since it was written) is refused. Two rows of
// one folder that are given one name are refused; so is an empty name, a line that is no
// row's, and a row with no line or with two.
ReadBackList ReadEditList(std::string_view text, const std::vector<ListedRow>& rows, bool folders,
                          bool namesIgnoreCase);

// A name read back: ".spc" added where it does not end in it (in any case).
std::string WithSpcSuffix(std::string name);

}  // namespace quillory
