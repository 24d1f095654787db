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

void MemoryNameTable::RemoveAllRows() {
  cells_ = {};
  gapBegin_ = gapEnd_ = 0;
}

void MemoryNameTable::AddRow(int, const char* column0) {
  MoveGapTo(Count());
  cells_.resize(gapBegin_);  // the gap at the end is dropped
  gapEnd_ = gapBegin_;
  cells_.push_back({column0, ""});
  gapBegin_ = gapEnd_ = cells_.size();
}

void MemoryNameTable::SetColumn1(int row, const char* text) {
  if (Exists(row)) At(row).column1 = text;
}

// A row that does not exist reads as empty, as a list control gives it.
void MemoryNameTable::ReadColumn1(int row, char* buffer, int room) {
  CopyBounded(buffer, Exists(row) ? At(row).column1.c_str() : "", room);
}

void MemoryNameTable::DeleteRow(int row) {
  if (!Exists(row)) return;
  MoveGapTo(static_cast<size_t>(row));
  cells_[gapEnd_++] = {};
}

void MemoryNameTable::FitColumns() { ++fitCount; }

int MemoryNameTable::Count() const {
  return static_cast<int>(cells_.size() - (gapEnd_ - gapBegin_));
}

MemoryRow& MemoryNameTable::At(int row) { return cells_[CellOf(row)]; }

std::vector<MemoryRow> MemoryNameTable::Rows() const {
  std::vector<MemoryRow> rows;
  for (int row = 0; row < Count(); ++row) rows.push_back(cells_[CellOf(row)]);
  return rows;
}

size_t MemoryNameTable::CellOf(int row) const {
  size_t index = static_cast<size_t>(row);
  return index < gapBegin_ ? index : index + (gapEnd_ - gapBegin_);
}

// Rows cross the gap one by one; deletions at rising positions move each row once.
void MemoryNameTable::MoveGapTo(size_t position) {
  if (gapBegin_ == gapEnd_) {
    gapBegin_ = gapEnd_ = position;
    return;
  }
  while (gapBegin_ > position) cells_[--gapEnd_] = std::move(cells_[--gapBegin_]);
  while (gapBegin_ < position) cells_[gapBegin_++] = std::move(cells_[gapEnd_++]);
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
  text = limit >= 0 && typed.size() > static_cast<std::size_t>(limit) ? typed.substr(0, limit)
                                                                      : typed;
  modified = true;
}

void MemoryRenameButton::SetEnabled(bool isEnabled) { enabled = isEnabled; }

}  // namespace quillory
