#include "batch/batch.h"
#include "batch/clash_skip.h"
#include "core/file_list_view.h"
#include "core/rename_all.h"

namespace quillory {

namespace {

// Pairs the renaming's reports with rows: both follow the file list's order. The status
// rows behind a move are done with it: nothing becomes of them.
class RowsObserver : public RenameObserver {
 public:
  RowsObserver(std::vector<Row>& rows, ClashRule rule, BatchObserver* observer)
      : rows_(rows), rule_(rule), observer_(observer) {}

  void OnMove(const SpcTag& entry, const char*, MoveError error) override {
    const FileListView::Iterator end = FileListEntries().end();
    while (entry_ != end && &*entry_ != &entry) {
      ++entry_;
      ++index_;
    }
    if (entry_ == end || index_ >= rows_.size()) return;
    Row& row = rows_[index_];
    if (error == MoveOk) row.outcome = row.newFile == row.file ? RowOutcome::kKeptName : RowOutcome::kMoved;
    row.error = error;
    DoneUpTo(index_ + 1);
  }

  void DoneUpTo(size_t end) {
    while (done_ < rows_.size() && (done_ < end || !rows_[done_].named)) {
      MarkSkipped(rows_[done_], rule_);
      if (observer_ != nullptr) observer_->RowDone(done_, rows_[done_]);
      ++done_;
    }
  }

 private:
  std::vector<Row>& rows_;
  ClashRule rule_;
  BatchObserver* observer_;
  FileListView::Iterator entry_ = FileListEntries().begin();
  size_t index_ = 0;
  size_t done_ = 0;  // rows told of so far
};

}  // namespace

void MoveInPlace(const DialogPorts& ports, std::vector<Row>& rows, FileMover& mover, ClashRule rule,
                 BatchObserver* observer) {
  RowsObserver paired(rows, rule, observer);
  paired.DoneUpTo(0);
  DialogPorts moving{ports.table, ports.formatBox, ports.renameButton, mover,
                     ports.codec, &paired,         ports.load,         ports.names};
  OnRenameCommand(moving);
  paired.DoneUpTo(rows.size());
}

}  // namespace quillory
