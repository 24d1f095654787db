#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace quillory {

// In-memory implementations of the ports, for the command line, the benchmarks and the
// tests: the same dialog logic runs over them as over the real dialog.

// A drop of a fixed list of full names.
class MemoryDrop : public Drop {
 public:
  explicit MemoryDrop(std::vector<std::string> dropped) : names(std::move(dropped)) {}
  int Count() override;
  std::string NameAt(int index) override;
  void Release() override;

  std::vector<std::string> names;
  bool released = false;
};

struct MemoryRow {
  std::string column0;
  std::string column1;
};

// The two-column list. The renaming deletes the row of every file it moves; here a
// deletion shifts no rows: deleted rows form a gap that moves along with the deletions,
// so a run over 100,000 files stays linear.
class MemoryNameTable : public NameTable {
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
  std::vector<MemoryRow> Rows() const;

  std::vector<std::string> columnTitles;
  int fitCount = 0;

 private:
  bool Exists(int row) const { return row >= 0 && row < Count(); }
  size_t CellOf(int row) const;
  void MoveGapTo(size_t position);

  std::vector<MemoryRow> cells_;
  size_t gapBegin_ = 0;  // cells_[gapBegin_, gapEnd_) hold deleted rows
  size_t gapEnd_ = 0;
};

class MemoryFormatBox : public FormatBox {
 public:
  void ReadText(char* buffer, int room) override;
  void SetText(const char* text) override;  // as the program sets it: leaves it unchanged
  void SetLimit(int characters) override;
  bool IsModified() override;
  void ClearModified() override;
  // As the user types it: cut to the limit, and marked changed.
  void Type(const std::string& typed);

  std::string text;
  int limit = -1;  // no limit
  bool modified = false;
};

class MemoryRenameButton : public RenameButton {
 public:
  void SetEnabled(bool enabled) override;

  bool enabled = false;
};

}  // namespace quillory
