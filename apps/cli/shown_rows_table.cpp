#include "apps/cli/shown_rows_table.h"

#include "format/strings.h"

namespace quillory {

void ShownRowsTable::RemoveAllRows() {
  rows_.clear();
  // Copies replaced by SetColumn1 or left behind by DeleteRow stay until here.
  own_.clear();
}

const char* ShownRowsTable::Own(const char* text) { return own_.emplace_back(text).c_str(); }

void ShownRowsTable::AddRow(int, const char* column0) { rows_.emplace_back(Own(column0), ""); }

void ShownRowsTable::SetColumn1(int row, const char* text) {
  if (Exists(row)) rows_[row].second = Own(text);
}

void ShownRowsTable::AddShownRow(int, const char* column0, const char* column1) {
  rows_.emplace_back(column0, column1);
}

// A row that does not exist reads as empty, as a list control gives it.
void ShownRowsTable::ReadColumn1(int row, char* buffer, int room) {
  CopyBounded(buffer, Exists(row) ? rows_[row].second : "", room);
}

void ShownRowsTable::DeleteRow(int row) {
  if (Exists(row)) rows_.erase(rows_.begin() + row);
}

}  // namespace quillory
