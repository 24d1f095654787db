#include "apps/qt/item_model_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

#include "apps/qt/qt_text.h"

namespace quillory {

void ItemModelTable::ShowIn(QTreeView& view) {
  view_ = &view;
  view.setModel(this);
  view.header()->setResizeContentsPrecision(kFitSampleRows);
}

void ItemModelTable::AddColumn(int column, const char* title, int widthPixels) {
  if (titles_.size() <= static_cast<std::size_t>(column)) titles_.resize(column + 1);
  titles_[column] = title;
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
  changing_ = false;
  endResetModel();
  if (ended_) ended_();
}

void ItemModelTable::RemoveAllRows() {
  BeginChanges();
  cells_.RemoveAllRows();
  toolTips_.Clear();
  notes_ = {};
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
  toolTips_.Delete(row);
  notes_.rows.Delete(row);
}

void ItemModelTable::SetNotes(ListNotes notes) {
  notes_ = std::move(notes);
  if (changing_ || cells_.Count() == 0) return;
  emit dataChanged(index(0, 0), index(cells_.Count() - 1, kFolderColumn));
  emit headerDataChanged(Qt::Horizontal, kFolderColumn, kFolderColumn);
}

// Swapped, not freed: the old rows and notes go back to the caller, to be freed elsewhere.
void ItemModelTable::TakeRows(PreviewCells& rows, ListNotes& notes) {
  BeginChanges();
  std::swap(cells_, rows);
  toolTips_.Clear();
  std::swap(notes_, notes);
  ++refreshes_;
}

const RowNote* ItemModelTable::NoteOf(int row) const {
  return notes_.rows.Exists(row) ? &notes_.rows.At(row) : nullptr;
}

// Tooltips come after a rename, rows go before it: the list of them stays empty until one
// is set, so that deleting rows costs nothing for them.
void ItemModelTable::SetToolTip(int row, const QString& text, bool failure) {
  if (row < 0 || row >= cells_.Count()) return;
  while (toolTips_.Count() < cells_.Count()) toolTips_.Add({});
  toolTips_.At(row) = {text, failure};
  if (!changing_) emit dataChanged(index(row, 0), index(row, 1), {Qt::ToolTipRole});
}

// Each column as wide as the wider of its header and its texts, as the Windows list fits.
void ItemModelTable::FitColumns() {
  EndChanges();
  if (view_ == nullptr) return;
  view_->resizeColumnToContents(0);
  view_->resizeColumnToContents(1);
  view_->resizeColumnToContents(kFolderColumn);
}

int ItemModelTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || changing_ ? 0 : cells_.Count();
}

int ItemModelTable::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kFolderColumn + 1; }

QVariant ItemModelTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RowNote* note = NoteOf(index.row());
  const bool told = toolTips_.Exists(index.row()) && !toolTips_.At(index.row()).text.isEmpty();
  const bool failed = told && toolTips_.At(index.row()).failure;
  if (role == Qt::ToolTipRole) return ToolTip(index, note, told);
  if (role == Qt::DecorationRole && index.column() == 1 && (told || (note != nullptr && !note->clash.isEmpty()))) {
    return QApplication::style()->standardIcon(failed ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxWarning);
  }
  if (role != Qt::DisplayRole) return {};
  if (index.column() == kFolderColumn) return note != nullptr ? note->folder : QVariant();
  if (index.column() == 0 && note != nullptr) {
    if (auto own = OwnName(cells_.Column0(index.row()), *note)) return *own;
  }
  return ToQString(codec_, index.column() == 0 ? cells_.Column0(index.row()) : cells_.Column1(index.row()));
}

// A file's name as the file system holds it, never through the tags' code page, where the
// cell is that name in the engine's text (a set's member is not); a name that is not
// UTF-8 keeps the cell's escape.
std::optional<QString> ItemModelTable::OwnName(const char* column0, const RowNote& note) const {
  QString name = note.fullName.section(QLatin1Char('/'), -1);
  if (name.isEmpty() || name.contains(QChar::ReplacementCharacter)) return std::nullopt;
  if (codec_.ToEngine(name.toStdString()) != column0) return std::nullopt;
  return name;
}

// Column 0: the full name; column 1: why the move failed, else why the row clashes; the
// folder column: the folder.
QVariant ItemModelTable::ToolTip(const QModelIndex& index, const RowNote* note, bool told) const {
  if (index.column() == 1 && told) return toolTips_.At(index.row()).text;
  if (note == nullptr) return {};
  if (index.column() == 0) return note->fullName;
  if (index.column() == 1 && !note->clash.isEmpty()) return note->clash;
  if (index.column() == kFolderColumn) return note->fullName.left(note->fullName.lastIndexOf('/'));
  return {};
}

QVariant ItemModelTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (section == kFolderColumn) {
    if (role == Qt::DisplayRole) return QString::fromLatin1(kColumnFolder);
    if (role == Qt::ToolTipRole && !notes_.commonFolder.isEmpty()) return notes_.commonFolder;
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  if (section < 0 || static_cast<std::size_t>(section) >= titles_.size()) return {};
  return QString::fromStdString(titles_[section]);
}

}  // namespace quillory
