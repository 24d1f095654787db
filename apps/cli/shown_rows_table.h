#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/ports.h"

namespace quillory {

// The preview's table for a command that only shows the rows: each row points at the
// preview's own texts (the entry's name, its new name or a status text) instead of holding
// copies of them. Texts set one by one are copied.
class ShownRowsTable : public NameTable {
 public:
  void AddColumn(int, const char*, int) override {}
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void AddShownRow(int row, const char* column0, const char* column1) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override {}

  int Count() const { return static_cast<int>(rows_.size()); }
  const char* Column0(int row) const { return rows_[row].first; }
  const char* Column1(int row) const { return rows_[row].second; }

 private:
  bool Exists(int row) const { return row >= 0 && row < Count(); }
  const char* Own(const char* text);

  std::vector<std::pair<const char*, const char*>> rows_;
  std::deque<std::string> own_;  // the copies; a deque never moves what it holds
};

}  // namespace quillory
