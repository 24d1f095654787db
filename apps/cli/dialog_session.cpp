#include "apps/cli/dialog_session.h"

#include <cstring>

#include "format/strings.h"
#include "core/file_list_view.h"
#include "core/rename_all.h"

DialogSession::DialogSession(Platform& platform, const std::string& engineFormat,
                             const LoadOptions& load, const NewNameMaker* names)
    : ports_{table_, formatBox_, renameButton_, *platform.mover, *platform.codec, &observer_, load,
             names} {
  CopyBounded(g_formatText, engineFormat.c_str(), kFormatTextSize);
  OnDialogOpen(ports_);
}

DialogSession::~DialogSession() { FreeFileList(); }

std::vector<Row> DialogSession::DropAndPreview(Drop& drop, bool keepTable) {
  OnDrop(ports_, drop);
  std::vector<Row> rows;
  rows.reserve(table_.Count());
  // One row per entry, both in the drop's order.
  const FileListView entries = FileListEntries();
  auto entry = entries.begin();
  for (int i = 0; i < table_.Count() && entry != entries.end(); ++i, ++entry) {
    MemoryRow& tableRow = table_.At(i);
    Row row;
    row.named = HoldsNewName(tableRow.column1.c_str());
    row.original = keepTable ? tableRow.column0 : std::move(tableRow.column0);
    row.renamed = keepTable ? tableRow.column1 : std::move(tableRow.column1);
    row.file = FileSystemNameOf(*entry);
    if (row.named) row.newFile = NewFullNameOf(*entry, row.renamed.c_str(), ports_.codec);
    row.folderLength = std::strlen(entry->path) - row.original.size();
    row.unopened = entry->source == SourceUnreadable;
    rows.push_back(std::move(row));
  }
  if (!keepTable) table_.RemoveAllRows();
  return rows;
}

void DialogSession::SetNewName(std::size_t row, const std::string& text) {
  table_.SetColumn1(static_cast<int>(row), text.c_str());
}

void DialogSession::Rename(std::vector<Row>& rows, FileMover& mover, const RowDone& rowDone) {
  observer_.Begin(rows, rowDone);
  DialogPorts ports{ports_.table, ports_.formatBox, ports_.renameButton, mover,
                    ports_.codec, ports_.renameObserver, ports_.load};
  OnRenameCommand(ports);
  observer_.End();
}

void DialogSession::RowsObserver::Begin(std::vector<Row>& rows, const RowDone& rowDone) {
  rows_ = &rows;
  rowDone_ = &rowDone;
  entry_ = FileListEntries().begin();
  index_ = 0;
  done_ = 0;
  DoneUpTo(0);
}

void DialogSession::RowsObserver::OnMove(const SpcTag& entry, const char*, MoveError error) {
  const FileListView::Iterator end = FileListEntries().end();
  while (entry_ != end && &*entry_ != &entry) {
    ++entry_;
    ++index_;
  }
  if (entry_ == end || index_ >= rows_->size()) return;
  Row& row = (*rows_)[index_];
  row.keepsName = error == MoveOk && row.newFile == row.file;
  row.moved = error == MoveOk && !row.keepsName;
  row.error = error;
  DoneUpTo(index_ + 1);
}

void DialogSession::RowsObserver::End() { DoneUpTo(rows_->size()); }

// Rows up to `end`, and the status rows behind them: nothing becomes of those, so they
// are done as soon as the rows in front of them.
void DialogSession::RowsObserver::DoneUpTo(size_t end) {
  while (done_ < rows_->size() && (done_ < end || !(*rows_)[done_].named)) (*rowDone_)(done_++);
}
