#include "cli/row_table.h"

#include "format/strings.h"

void RowTable::AddColumn(int, const char*, int) {}

void RowTable::RemoveAllRows() {
  cells_ = {};
  gapBegin_ = gapEnd_ = 0;
}

void RowTable::AddRow(int, const char* column0) {
  MoveGapTo(Count());
  cells_.resize(gapBegin_);  // the gap at the end is dropped
  gapEnd_ = gapBegin_;
  cells_.push_back({column0, ""});
  gapBegin_ = gapEnd_ = cells_.size();
}

void RowTable::SetColumn1(int row, const char* text) {
  if (Exists(row)) At(row).column1 = text;
}

// A row that does not exist reads as empty, as a list control gives it.
void RowTable::ReadColumn1(int row, char* buffer, int room) {
  CopyBounded(buffer, Exists(row) ? At(row).column1.c_str() : "", room);
}

void RowTable::DeleteRow(int row) {
  if (!Exists(row)) return;
  MoveGapTo(row);
  cells_[gapEnd_++] = {};
}

void RowTable::FitColumns() {}

int RowTable::Count() const { return static_cast<int>(cells_.size() - (gapEnd_ - gapBegin_)); }

MemoryRow& RowTable::At(int row) {
  size_t index = static_cast<size_t>(row);
  return cells_[index < gapBegin_ ? index : index + (gapEnd_ - gapBegin_)];
}

// Rows cross the gap one by one; deletions at rising positions move each row once.
void RowTable::MoveGapTo(size_t position) {
  if (gapBegin_ == gapEnd_) {
    gapBegin_ = gapEnd_ = position;
    return;
  }
  while (gapBegin_ > position) cells_[--gapEnd_] = std::move(cells_[--gapBegin_]);
  while (gapBegin_ < position) cells_[gapBegin_++] = std::move(cells_[gapEnd_++]);
}
