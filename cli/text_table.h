#pragma once

#include <string>
#include <vector>

// A table for the terminal: cells in UTF-8, columns padded to their widest cell (counted
// in characters), two blanks between columns, no padding behind the last.
using TextRow = std::vector<std::string>;
void AppendTextTable(const std::vector<TextRow>& rows, std::string& out);
