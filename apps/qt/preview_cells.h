#pragma once

#include <vector>

#include "core/gap_rows.h"
#include "core/ports.h"
#include "core/text_store.h"

namespace quillory {

// The list's cells, pointing at the texts they show instead of holding copies: column 1
// at the preview's, written into stores these cells hold (so that the preview of another
// list, on the loading thread, clears none of them); column 0, which the next drop would
// free, and every text set one by one, at copies of their own. Whatever a cell points at
// lives as long as the cells do, wherever they are moved, and is freed with them.
class PreviewCells : public NameTable {
 public:
  void AddColumn(int, const char*, int) override {}
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void AddShownRow(int row, const char* column0, const char* column1) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override {}
  std::vector<TextStore>* PreviewStores() override { return &stores_; }

  int Count() const { return rows_.Count(); }
  const char* Column0(int row) const { return rows_.At(row).column0; }  // 0 <= row < Count()
  const char* Column1(int row) const { return rows_.At(row).column1; }

 private:
  struct Cells {
    const char* column0 = "";
    const char* column1 = "";
  };

  GapRows<Cells> rows_;
  std::vector<TextStore> stores_;  // the preview's texts
  TextStore own_;                  // the copies
};

}  // namespace quillory
