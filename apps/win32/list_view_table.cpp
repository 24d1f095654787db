#include "apps/win32/list_view_table.h"

#include <commctrl.h>

namespace quillory {

namespace {

// The list view copies every text it is given, so the const_casts never lead to a write.
LVITEMA TextItem(int row, int column, const char* text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  return item;
}

}  // namespace

LRESULT ListViewTable::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendDlgItemMessageA(dialog_, id_, message, wParam, lParam);
}

// Every change of the rows would repaint the list (10,000 rows: seconds): the first change
// stops its drawing, and FitColumns, which ends every batch of changes, starts it again.
void ListViewTable::HoldRedraw() {
  if (redrawHeld_) return;
  Send(WM_SETREDRAW, FALSE, 0);
  redrawHeld_ = true;
}

void ListViewTable::ResumeRedraw() {
  if (!redrawHeld_) return;
  Send(WM_SETREDRAW, TRUE, 0);
  InvalidateRect(GetDlgItem(dialog_, id_), nullptr, TRUE);
  redrawHeld_ = false;
}

// A batch left without FitColumns must not leave the list blank.
ListViewTable::~ListViewTable() { ResumeRedraw(); }

void ListViewTable::AddColumn(int column, const char* title, int widthPixels) {
  LVCOLUMNA header{};
  header.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  header.cx = widthPixels;
  header.pszText = const_cast<char*>(title);
  header.iSubItem = column;
  Send(LVM_INSERTCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
}

void ListViewTable::RemoveAllRows() {
  HoldRedraw();
  Send(LVM_DELETEALLITEMS, 0, 0);
}

void ListViewTable::AddRow(int row, const char* column0) {
  HoldRedraw();
  LVITEMA item = TextItem(row, 0, column0);
  Send(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void ListViewTable::SetColumn1(int row, const char* text) {
  HoldRedraw();
  LVITEMA item = TextItem(row, 1, text);
  Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void ListViewTable::ReadColumn1(int row, char* buffer, int room) {
  if (room <= 0) return;
  buffer[0] = '\0';  // a row that does not exist leaves the buffer alone
  LVITEMA item = TextItem(row, 1, buffer);
  item.cchTextMax = room;
  Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  buffer[room - 1] = '\0';
}

void ListViewTable::DeleteRow(int row) {
  HoldRedraw();
  Send(LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
}

void ListViewTable::FitColumns() {
  ResumeRedraw();
  Send(LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
  Send(LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
}

}  // namespace quillory
