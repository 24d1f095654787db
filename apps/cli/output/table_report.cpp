/*
 * Shows a report as text tables. Previews and tags are laid out as they come; moves go out row by
 * row through a RenameTable that StartMoves builds from the planned rows; history is gathered by
 * Batch and laid out in End, since its column widths depend on all its rows.
 */
#include "apps/cli/output/table_report.h"

#include <optional>

#include "apps/cli/output/batch_words.h"
#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "apps/cli/output/text_table.h"

namespace quillory {

namespace {

class TableReport : public Report {
 public:
  TableReport(Output& output, const TableLayout& layout) : output_(output), layout_(layout) {}

  void Preview(const std::vector<Row>& rows, NameCodec& codec) override {
    AppendPreviewTable(rows, codec, layout_, output_.text);
  }

  void StartMoves(const std::vector<Row>& rows, NameCodec& codec, const ColumnNames& columns) override {
    // Must come before the first Moved, which uses `moves_` without checking that it is set.
    moves_.emplace(rows, codec, columns, layout_);
  }

  // The heading goes out with the first row: a batch that moves nothing shows none.
  void Moved(std::size_t index, const Row& row) override {
    if (!headed_) moves_->AppendHeading(output_.text);
    headed_ = true;
    moves_->AppendRow(index, row, output_.text);
    output_.Send(true);
  }

  void Tags(const std::vector<ShownTags>& records) override {
    for (const ShownTags& shown : records) {
      AppendTagsTable(shown, layout_.width, output_.text);
      output_.Send();
    }
  }

  void Batch(const HistoryEntry& entry) override {
    // The cells follow the order of the headings that `history_` starts with.
    history_.push_back({entry.name, entry.time, entry.folder, MovesInWords(entry.summary), entry.undone});
  }

  // Only a history ends its report.
  void End() override {
    // The heading is in the list from the start, so a size of 1 means that no batch was added.
    if (history_.size() > 1) {
      AppendTextTable(history_, output_.text, layout_.width);
    } else {
      output_.text += "no batches yet\n";
    }
  }

 private:
  // Held by reference, so the output must outlive the report; the layout is a copy.
  Output& output_;
  TableLayout layout_;
  std::optional<RenameTable> moves_;
  bool headed_ = false;
  std::vector<TextCells> history_{{"Journal", "Time", "Folder", "Moves", "Undone"}};
};

}  // namespace

std::unique_ptr<Report> MakeTableReport(Output& output, const TableLayout& layout) {
  return std::make_unique<TableReport>(output, layout);
}

}  // namespace quillory
