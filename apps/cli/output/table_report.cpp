#include "apps/cli/output/table_report.h"

#include <optional>

#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "apps/cli/output/text_table.h"

namespace {

std::string MovedText(const BatchSummary& summary) {
  std::string text = std::to_string(summary.moved);
  return summary.untold == 0 ? text : text + " (" + std::to_string(summary.untold) + " untold)";
}

class TableReport : public Report {
 public:
  explicit TableReport(Output& output) : output_(output) {}

  void Preview(const std::vector<Row>& rows, NameCodec& codec) override {
    AppendPreviewTable(rows, codec, output_.text);
  }

  void StartMoves(const std::vector<Row>& rows, NameCodec& codec) override { moves_.emplace(rows, codec); }

  // The heading goes out with the first row: a batch that moves nothing shows none.
  void Moved(std::size_t index, const Row& row) override {
    if (!headed_) moves_->AppendHeading(output_.text);
    headed_ = true;
    moves_->AppendRow(index, row, output_.text);
    output_.Send(true);
  }

  void Tags(const SpcTag& tag, NameCodec& codec, const char* encoding) override {
    AppendTagsTable(tag, codec, encoding, output_.text);
    output_.Send();
  }

  void Batch(const HistoryEntry& entry) override {
    history_.push_back({entry.name, entry.time, entry.folder, MovedText(entry.summary), entry.undone});
  }

  void End() override {
    if (history_.size() > 1) AppendTextTable(history_, output_.text);
  }

 private:
  Output& output_;
  std::optional<RenameTable> moves_;
  bool headed_ = false;
  std::vector<TextRow> history_{{"Journal", "Time", "Folder", "Moved", "Undone"}};
};

}  // namespace

std::unique_ptr<Report> MakeTableReport(Output& output) {
  return std::make_unique<TableReport>(output);
}
