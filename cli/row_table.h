#pragma once

#include <string>
#include <vector>

#include "ui/memory_ports.h"
#include "ui/ports.h"

// The dialog's two-column list for the command line. The renaming deletes the row of
// every file it moves; here a deletion shifts no rows: deleted rows form a gap that moves
// along with the deletions, so a run over 100,000 files stays linear.
class RowTable : public NameTable {
 public:
  void AddColumn(int column, const char* title, int widthPixels) override;
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override;

  int Count() const;
  MemoryRow& At(int row);  // 0 <= row < Count()

 private:
  bool Exists(int row) const { return row >= 0 && row < Count(); }
  void MoveGapTo(size_t position);

  std::vector<MemoryRow> cells_;
  size_t gapBegin_ = 0;  // cells_[gapBegin_, gapEnd_) hold deleted rows
  size_t gapEnd_ = 0;
};
