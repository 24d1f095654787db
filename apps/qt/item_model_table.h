#pragma once

#include <QAbstractTableModel>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ports.h"
#include "apps/qt/preview_cells.h"
#include "apps/qt/row_notes.h"

namespace quillory {

// The two-column list as a Qt item model, shown by a tree view in the report style. The
// cells point at the engine's text (see PreviewCells), converted for display only when
// the view asks.
//
// A refresh changes every row: the changes are gathered as one reset of the model, which
// FitColumns (the end of every batch) or EndChanges closes, so 10,000 rows are laid out once.
class ItemModelTable : public QAbstractTableModel, public NameTable {
  Q_OBJECT

 public:
  static constexpr int kFolderColumn = 2;
  // Columns are fitted to the rows in view and a few more, not to each of 100,000.
  static constexpr int kFitSampleRows = 200;
  static constexpr char kColumnFolder[] = "Folder";

  explicit ItemModelTable(NameCodec& codec) : codec_(codec) {}
  void ShowIn(QTreeView& view);

  void AddColumn(int column, const char* title, int widthPixels) override;
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override;
  std::vector<TextStore>* PreviewStores() override { return cells_.PreviewStores(); }
  void EndChanges();  // the model must be whole before the view is drawn
  // A row's tooltip (why its move failed, or was skipped: no failure), kept with the row
  // until the next refresh; the row is marked as failed or as clashing.
  void SetToolTip(int row, const QString& text, bool failure = true);
  int Refreshes() const { return refreshes_; }  // how often every row was removed
  // The rows' notes (a third column, "Folder", and the tooltips and marks), kept with the
  // rows until the next refresh; the header's tooltip is the folder they share.
  void SetNotes(ListNotes notes);
  const RowNote* NoteOf(int row) const;
  // A refresh made elsewhere (off the window's thread) swapped in whole: its rows and their
  // notes replace every row at once, and `rows` and `notes` hold the old ones, with every
  // text the old rows pointed at.
  void TakeRows(PreviewCells& rows, ListNotes& notes);
  // Called once the model is whole again after a change, as the view lays it out anew.
  void OnEndChanges(std::function<void()> ended) { ended_ = std::move(ended); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void BeginChanges();
  QVariant ToolTip(const QModelIndex& index, const RowNote* note, bool told) const;
  std::optional<QString> OwnName(const char* column0, const RowNote& note) const;

  NameCodec& codec_;
  QTreeView* view_ = nullptr;
  std::vector<std::string> titles_;  // the columns'
  PreviewCells cells_;
  struct RowToolTip {
    QString text;
    bool failure = false;
  };
  GapRows<RowToolTip> toolTips_;  // in step with the rows once one is set
  ListNotes notes_;                // in step with the rows once set
  std::function<void()> ended_;
  int refreshes_ = 0;
  bool changing_ = false;
};

}  // namespace quillory
