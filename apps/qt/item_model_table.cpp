/*
 * Presents a memory table's cells to Qt as a flat two-column model. Changes to the rows open a
 * model reset, and the model reports no rows until EndChanges closes it, so a batch must end in
 * FitColumns or EndChanges before the view can show it. Tooltips are kept apart from the cells, in
 * a vector that may be shorter than the rows.
 */
#include "apps/qt/item_model_table.h"

#include <QHeaderView>

#include "apps/qt/qt_text.h"

void ItemModelTable::ShowIn(QTreeView& view) {
  view_ = &view;
  view.setModel(this);
}

void ItemModelTable::AddColumn(int column, const char* title, int widthPixels) {
  cells_.AddColumn(column, title, widthPixels);
  emit headerDataChanged(Qt::Horizontal, column, column);
  if (view_ != nullptr) view_->header()->resizeSection(column, widthPixels);
}

void ItemModelTable::BeginChanges() {
  // Later changes of a batch join the reset already open, as beginResetModel and endResetModel
  // must come in pairs.
  if (changing_) return;
  beginResetModel();
  changing_ = true;
}

void ItemModelTable::EndChanges() {
  if (!changing_) return;
  // Cleared before the reset ends: the view then asks for rowCount, which would still answer 0.
  changing_ = false;
  endResetModel();
}

void ItemModelTable::RemoveAllRows() {
  BeginChanges();
  cells_.RemoveAllRows();
  toolTips_.clear();
  ++refreshes_;
}

void ItemModelTable::AddRow(int row, const char* column0) {
  BeginChanges();
  cells_.AddRow(row, column0);
}

void ItemModelTable::SetColumn1(int row, const char* text) {
  BeginChanges();
  cells_.SetColumn1(row, text);
}

void ItemModelTable::ReadColumn1(int row, char* buffer, int room) {
  cells_.ReadColumn1(row, buffer, room);
}

void ItemModelTable::DeleteRow(int row) {
  BeginChanges();
  cells_.DeleteRow(row);
  // Tooltips below the deleted row move up with their rows; a row past the end of the vector has
  // none to remove.
  if (row >= 0 && static_cast<std::size_t>(row) < toolTips_.size()) toolTips_.erase(toolTips_.begin() + row);
}

// Tooltips come after a rename, rows go before it: the list of them stays empty until one
// is set, so that deleting rows costs nothing for them.
void ItemModelTable::SetToolTip(int row, const QString& text) {
  if (row < 0 || row >= cells_.Count()) return;
  if (toolTips_.size() < static_cast<std::size_t>(cells_.Count())) toolTips_.resize(cells_.Count());
  toolTips_[row] = text;
  // An open reset needs no signal, since the view reads everything again when it closes.
  if (!changing_) emit dataChanged(index(row, 0), index(row, 1), {Qt::ToolTipRole});
}

// Each column as wide as the wider of its header and its texts, as the Windows list fits.
void ItemModelTable::FitColumns() {
  // The widths are measured from the rows, which stay hidden while the reset is open.
  EndChanges();
  if (view_ == nullptr) return;
  view_->resizeColumnToContents(0);
  view_->resizeColumnToContents(1);
}

int ItemModelTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || changing_ ? 0 : cells_.Count();
}

int ItemModelTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ItemModelTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::ToolTipRole) {
    if (static_cast<std::size_t>(index.row()) < toolTips_.size() && !toolTips_[index.row()].isEmpty()) {
      return toolTips_[index.row()];
    }
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  const MemoryRow& row = cells_.At(index.row());
  return ToQString(codec_, index.column() == 0 ? row.column0 : row.column1);
}

QVariant ItemModelTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  if (section < 0 || static_cast<std::size_t>(section) >= cells_.columnTitles.size()) return {};
  return QString::fromStdString(cells_.columnTitles[section]);
}
