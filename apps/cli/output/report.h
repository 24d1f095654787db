#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "apps/cli/output/output.h"
#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "batch/row.h"
#include "journal/find_batch.h"
#include "tags/spc_tag.h"

namespace quillory {

// One batch as history shows it.
struct HistoryEntry {
  std::string journal;  // its full name
  std::string name;     // its name in the journal folder
  std::string time;
  std::string folder;
  BatchSummary summary;
  std::string undone;   // "yes", "partly" or "no"
  UndoState undoState = UndoState::kNo;
};

// What a command reports, a piece at a time, into its checked output: a table for people
// or JSON Lines for programs, chosen once when the command starts. Only the forms know
// which they are.
class Report {
 public:
  virtual ~Report() = default;
  // `codec`: the code page of the rows' names.
  virtual void Preview(const std::vector<Row>& rows, NameCodec& codec) = 0;
  // A batch of moves (rename, undo): `rows` as planned, before the first move, under
  // `columns` ...
  virtual void StartMoves(const std::vector<Row>& rows, NameCodec& codec, const ColumnNames& columns) = 0;
  // ... then each row as soon as its move is done, so that a run cut short has told it.
  virtual void Moved(std::size_t index, const Row& row) = 0;
  virtual void Tags(const std::vector<ShownTags>& records) = 0;
  virtual void Batch(const HistoryEntry& entry) = 0;
  virtual void End() = 0;  // what a form holds back until every piece is known
};

// `workers`: the threads that may make a long report's lines side by side; `layout`: where
// a table goes.
std::unique_ptr<Report> MakeReport(bool json, Output& output, int workers, const TableLayout& layout);

}  // namespace quillory
