#include "apps/qt/preview_cells.h"

#include "format/strings.h"

namespace quillory {

void PreviewCells::RemoveAllRows() {
  rows_.Clear();
  for (TextStore& store : stores_) store.Clear();
  own_.Clear();
}

void PreviewCells::AddRow(int, const char* column0) { rows_.Add({own_.Copy(column0), ""}); }

// The text a cell had stays in the copies until the rows are all removed: a row's column 1
// is set once or twice (its clash, its outcome), not over and over.
void PreviewCells::SetColumn1(int row, const char* text) {
  if (rows_.Exists(row)) rows_.At(row).column1 = own_.Copy(text);
}

void PreviewCells::AddShownRow(int, const char* column0, const char* column1) {
  rows_.Add({own_.Copy(column0), column1});
}

// A row that does not exist reads as empty, as a list control gives it.
void PreviewCells::ReadColumn1(int row, char* buffer, int room) {
  CopyBounded(buffer, rows_.Exists(row) ? Column1(row) : "", room);
}

void PreviewCells::DeleteRow(int row) { rows_.Delete(row); }

}  // namespace quillory
