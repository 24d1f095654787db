#include "core/memory_ports.h"

#include "format/strings.h"

namespace quillory {

int MemoryDrop::Count() { return static_cast<int>(names.size()); }

std::string MemoryDrop::NameAt(int index) { return names[index]; }

void MemoryDrop::Release() { released = true; }

void MemoryNameTable::AddColumn(int column, const char* title, int) {
  if (columnTitles.size() <= static_cast<std::size_t>(column)) columnTitles.resize(column + 1);
  columnTitles[column] = title;
}

void MemoryNameTable::RemoveAllRows() { cells_.Clear(); }

void MemoryNameTable::AddRow(int, const char* column0) { cells_.Add({column0, ""}); }

void MemoryNameTable::SetColumn1(int row, const char* text) {
  if (cells_.Exists(row)) At(row).column1 = text;
}

// A row that does not exist reads as empty, as a list control gives it.
void MemoryNameTable::ReadColumn1(int row, char* buffer, int room) {
  CopyBounded(buffer, cells_.Exists(row) ? At(row).column1.c_str() : "", room);
}

void MemoryNameTable::DeleteRow(int row) { cells_.Delete(row); }

void MemoryNameTable::FitColumns() { ++fitCount; }

std::vector<MemoryRow> MemoryNameTable::Rows() const {
  std::vector<MemoryRow> rows;
  for (int row = 0; row < Count(); ++row) rows.push_back(cells_.At(row));
  return rows;
}

void MemoryFormatBox::ReadText(char* buffer, int room) { CopyBounded(buffer, text.c_str(), room); }

void MemoryFormatBox::SetText(const char* newText) {
  text = newText;
  modified = false;
}

void MemoryFormatBox::SetLimit(int characters) { limit = characters; }

bool MemoryFormatBox::IsModified() { return modified; }

void MemoryFormatBox::ClearModified() { modified = false; }

void MemoryFormatBox::Type(const std::string& typed) {
  // With a limit of 3, "abcd" is held as "abc"; a negative limit cuts nothing.
  text = limit >= 0 && typed.size() > static_cast<std::size_t>(limit) ? typed.substr(0, limit)
                                                                      : typed;
  modified = true;
}

void MemoryRenameButton::SetEnabled(bool isEnabled) { enabled = isEnabled; }

}  // namespace quillory
