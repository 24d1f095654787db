#pragma once

#include <string>
#include <vector>

// A table for the terminal: cells in UTF-8, columns padded to their widest cell (counted
// in characters), two blanks between columns, no padding behind the last.
using TextRow = std::vector<std::string>;
void AppendTextTable(const std::vector<TextRow>& rows, std::string& out);

// The same a row at a time, for rows whose last cells are not known yet: the widths of
// the columns but the last are taken from `rows` beforehand.
std::vector<size_t> TextColumnWidths(const std::vector<TextRow>& rows);
void AppendTextRow(const TextRow& row, const std::vector<size_t>& widths, std::string& out);
