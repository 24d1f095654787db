#include "apps/cli/output/json_report.h"

#include <algorithm>

#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "journal/json_text.h"
#include "core/thread_team.h"

namespace {

class JsonReport : public Report {
 public:
  JsonReport(Output& output, int workers) : output_(output), workers_(workers) {}

  // The lines of a batch of rows are made side by side, a piece of rows by each thread, and
  // sent in the rows' order; a batch's text stays near 300 KB.
  void Preview(const std::vector<Row>& rows, NameCodec&) override {
    constexpr std::size_t kRowsAPiece = 32;
    constexpr std::size_t kPiecesABatch = 32;
    std::vector<std::string> pieces(kPiecesABatch);
    SharedTeam team(workers_, (rows.size() + kRowsAPiece - 1) / kRowsAPiece);
    for (std::size_t first = 0; first < rows.size(); first += kRowsAPiece * kPiecesABatch) {
      std::size_t count = std::min(kPiecesABatch, (rows.size() - first + kRowsAPiece - 1) / kRowsAPiece);
      team->Run(count, [&](std::size_t piece) {
        std::size_t begin = first + piece * kRowsAPiece;
        std::size_t end = std::min(rows.size(), begin + kRowsAPiece);
        pieces[piece].clear();
        for (std::size_t i = begin; i < end; ++i) AppendPreviewJson(rows[i], pieces[piece]);
      });
      for (std::size_t piece = 0; piece < count; ++piece) {
        output_.text += pieces[piece];
        output_.Send();
      }
    }
  }

  void StartMoves(const std::vector<Row>&, NameCodec&, const ColumnNames&) override {}

  void Moved(std::size_t, const Row& row) override {
    AppendRenameJson(row, output_.text);
    output_.Send(true);
  }

  void Tags(const ShownTags& shown) override {
    AppendTagsJson(shown, output_.text);
    output_.Send();
  }

  void Batch(const HistoryEntry& entry) override {
    JsonLine()
        .AddName("journal", entry.journal)
        .Add("time", entry.time)
        .AddName("folder", entry.folder)
        .Add("moved", entry.summary.moved)
        .Add("untold", entry.summary.untold)
        .Add("restored", entry.summary.restored)
        .Add("undone", entry.undoState == UndoState::kYes)
        .Add("partly", entry.undoState == UndoState::kPartly)
        .AppendTo(output_.text);
  }

  void End() override {}

 private:
  Output& output_;
  int workers_;
};

}  // namespace

std::unique_ptr<Report> MakeJsonReport(Output& output, int workers) {
  return std::make_unique<JsonReport>(output, workers);
}
