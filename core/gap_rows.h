#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace quillory {

// Rows in order, added at the end and deleted anywhere. The renaming deletes the row of
// every file it moves: here a deletion shifts no rows, deleted rows form a gap that moves
// along with the deletions, so a run over 100,000 files stays linear.
template <class Row>
class GapRows {
 public:
  int Count() const { return static_cast<int>(cells_.size() - (gapEnd_ - gapBegin_)); }
  bool Exists(int row) const { return row >= 0 && row < Count(); }
  Row& At(int row) { return cells_[CellOf(row)]; }  // 0 <= row < Count()
  const Row& At(int row) const { return cells_[CellOf(row)]; }

  void Add(Row row) {
    MoveGapTo(cells_.size() - (gapEnd_ - gapBegin_));
    cells_.resize(gapBegin_);  // the gap at the end is dropped
    cells_.push_back(std::move(row));
    gapBegin_ = gapEnd_ = cells_.size();
  }
  void Delete(int row) {
    if (!Exists(row)) return;
    MoveGapTo(static_cast<std::size_t>(row));
    cells_[gapEnd_++] = {};
  }
  void Clear() {
    cells_ = {};
    gapBegin_ = gapEnd_ = 0;
  }

 private:
  std::size_t CellOf(int row) const {
    std::size_t index = static_cast<std::size_t>(row);
    return index < gapBegin_ ? index : index + (gapEnd_ - gapBegin_);
  }
  // Rows cross the gap one by one; deletions at rising positions move each row once.
  void MoveGapTo(std::size_t position) {
    if (gapBegin_ == gapEnd_) {
      gapBegin_ = gapEnd_ = position;
      return;
    }
    while (gapBegin_ > position) cells_[--gapEnd_] = std::move(cells_[--gapBegin_]);
    while (gapBegin_ < position) cells_[gapBegin_++] = std::move(cells_[gapEnd_++]);
  }

  std::vector<Row> cells_;
  std::size_t gapBegin_ = 0;  // cells_[gapBegin_, gapEnd_) hold deleted rows
  std::size_t gapEnd_ = 0;
};

}  // namespace quillory
