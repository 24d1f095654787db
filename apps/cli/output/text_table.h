#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quillory {

// A table for the terminal: cells in UTF-8, each cleaned of controls as TerminalName does, columns padded to their widest cell (counted
// in the columns a terminal gives each character), two blanks between columns, no padding
// behind the last.
using TextCells = std::vector<std::string>;

// Where a table goes: the columns of the terminal (0 for a pipe or a file, which get every
// cell whole), and the folder the command runs in, against which rows from several folders
// show theirs.
struct TableLayout {
  std::size_t width = 0;
  std::string here;
};

// `width`: the columns of the terminal the table is to fit, 0 for none (a pipe, a file):
// then every cell stays whole. Otherwise the widest columns give up room until the table
// fits, and a cell longer than its column is shortened in the middle with an ellipsis.
void AppendTextTable(const std::vector<TextCells>& rows, std::string& out, std::size_t width = 0);

// The same a row at a time, for rows whose last cells are not known yet: the widths of
// the columns are taken from `rows` beforehand (and fitted to `width`). `shorten`: a cell
// wider than its column is shortened (a fitted table), else it stays whole.
std::vector<std::size_t> TextColumnWidths(const std::vector<TextCells>& rows, std::size_t width = 0);
void AppendTextRow(const TextCells& row, const std::vector<std::size_t>& widths, std::string& out,
                   bool shorten = false);

// The columns of a terminal that `text` (UTF-8) takes: two for a wide East Asian character.
std::size_t DisplayWidth(const std::string& text);

// `text` in at most `width` columns: whole when it fits, else its start and its end around
// an ellipsis.
std::string ShortenInTheMiddle(const std::string& text, std::size_t width);

}  // namespace quillory
