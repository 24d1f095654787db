#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/gap_rows.h"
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

// The two-column list, each row holding copies of its texts.
class MemoryNameTable : public NameTable {
 public:
  void AddColumn(int column, const char* title, int widthPixels) override;
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override;

  int Count() const { return cells_.Count(); }
  MemoryRow& At(int row) { return cells_.At(row); }  // 0 <= row < Count()
  std::vector<MemoryRow> Rows() const;

  std::vector<std::string> columnTitles;
  int fitCount = 0;

 private:
  GapRows<MemoryRow> cells_;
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
