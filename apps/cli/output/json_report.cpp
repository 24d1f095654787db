/*
 * Turns rows, tag records and history batches into JSON Lines on the shared output. Previews and
 * tags can be long, so their lines are built in parallel into separate strings, then joined in
 * order after the threads finish. Moves and history batches are appended directly, and with
 * nothing held back StartMoves and End stay empty.
 */
#include "apps/cli/output/json_report.h"

#include <algorithm>
#include <functional>

#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "journal/json_text.h"
#include "core/thread_team.h"

namespace quillory {

namespace {

class JsonReport : public Report {
 public:
  JsonReport(Output& output, int workers) : output_(output), workers_(workers) {}

  void Preview(const std::vector<Row>& rows, NameCodec&) override {
    SendLines(rows.size(), [&](std::size_t i, std::string& out) { AppendPreviewJson(rows[i], out); });
  }

  void StartMoves(const std::vector<Row>&, NameCodec&, const ColumnNames&) override {}

  void Moved(std::size_t, const Row& row) override {
    AppendRenameJson(row, output_.text);
    output_.Send(true);
  }

  void Tags(const std::vector<ShownTags>& records) override {
    SendLines(records.size(), [&](std::size_t i, std::string& out) { AppendTagsJson(records[i], out); });
  }

  // The line stays in the output's text until a later Send or Close writes it. `undone` and
  // `partly` are both false for a batch in neither state.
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
  // The lines of a batch of items are made side by side, a piece of items by each thread,
  // and sent in the items' order; a batch's text stays near 300 KB.
  void SendLines(std::size_t items, const std::function<void(std::size_t, std::string&)>& appendLine) {
    constexpr std::size_t kItemsAPiece = 32;
    constexpr std::size_t kPiecesABatch = 32;
    std::vector<std::string> pieces(kPiecesABatch);
    // The piece count is rounded up: 33 items make 2 pieces, and 0 items make 0, in which case the
    // loop below never runs.
    SharedTeam team(workers_, (items + kItemsAPiece - 1) / kItemsAPiece);
    for (std::size_t first = 0; first < items; first += kItemsAPiece * kPiecesABatch) {
      // With 1100 items the first batch takes 32 pieces (1024 items); the second has 76 left, so 3
      // pieces, the last of them cut by `end` to 12 items.
      std::size_t count = std::min(kPiecesABatch, (items - first + kItemsAPiece - 1) / kItemsAPiece);
      // Each piece fills only its own string, so the threads need no lock; `appendLine` runs on
      // several threads at once and may only read what they share.
      team->Run(count, [&](std::size_t piece) {
        std::size_t begin = first + piece * kItemsAPiece;
        std::size_t end = std::min(items, begin + kItemsAPiece);
        // The strings are reused from batch to batch; without this the last batch's lines would be
        // sent again.
        pieces[piece].clear();
        for (std::size_t i = begin; i < end; ++i) appendLine(i, pieces[piece]);
      });
      for (std::size_t piece = 0; piece < count; ++piece) {
        output_.text += pieces[piece];
        output_.Send();
      }
    }
  }

  Output& output_;
  int workers_;
};

}  // namespace

std::unique_ptr<Report> MakeJsonReport(Output& output, int workers) {
  return std::make_unique<JsonReport>(output, workers);
}

}  // namespace quillory
