/*
 * Keeps a journal around a rename, and later reads such journals to take a batch back or to list
 * them. A rename prepares the journal, starts it before the first move and finishes it after the
 * last; the journal pointer carries the state between these steps, and null means unjournaled.
 * Undo finds a batch, by name or by search, and hands UndoBatch the same journal file, opened for
 * appending, while the files go back. History gathers one summary per journal, as JSON or as a
 * table.
 */
#include "apps/cli/commands/journal_commands.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "journal/batch_header.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/undo_batch.h"
#include "core/json_text.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/text_table.h"
#include "system/path.h"

namespace {

void Say(const std::string& message) { std::cerr << "quillory: " << message << '\n'; }

// Every row that holds a name, in the order the renaming moves them.
std::vector<PlannedMove> PlanMoves(const std::vector<Row>& rows) {
  std::vector<PlannedMove> plan;
  for (const Row& row : rows) {
    // Rows without a new name are left out, so plan and row indexes can differ: with rows 0 and 2
    // named, row 2 is plan entry 1.
    if (row.named) plan.push_back({row.file, row.newFile});
  }
  return plan;
}

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

// An undo runs backwards: the name the file has now is shown as the original, and the old name it
// returns to as the new one.
Row RowOf(const UndoRow& undone, NameCodec& codec) {
  Row row;
  row.original = codec.ToEngine(NameOf(undone.current));
  row.renamed = codec.ToEngine(NameOf(undone.old));
  row.named = true;
  row.file = undone.current;
  row.newFile = undone.old;
  row.moved = undone.moved;
  // A reason text outranks the error code: the row then counts as failed whatever undone.error
  // holds.
  row.error = undone.reason != nullptr ? MoveFailed : undone.error;
  row.reason = undone.reason;
  return row;
}

// When the header's encoding gives no platform, a second MakePlatform call stands in. The first
// refusal is dropped, so that encoding alone does not stop the undo.
std::unique_ptr<Platform> PlatformFor(const BatchHeader& header) {
  std::string refusal;
  std::unique_ptr<Platform> platform = MakePlatform(header.encoding, refusal);
  return platform ? std::move(platform) : MakePlatform("", refusal);
}

// With 12 moved and none untold the text is "12"; with 3 untold it is "12 (3 untold)".
std::string MovedText(const BatchSummary& summary) {
  std::string text = std::to_string(summary.moved);
  return summary.untold == 0 ? text : text + " (" + std::to_string(summary.untold) + " untold)";
}

// "yes" needs a finished undo and full counts. With 5 moved and 1 untold, 6 restored gives "yes",
// but 5 restored gives "partly" once an undo has begun.
std::string UndoneText(const Batch& batch, const BatchSummary& summary) {
  if (batch.undoFinished && summary.restored == summary.moved + summary.untold) return "yes";
  return batch.undoBegun ? "partly" : "no";
}

}  // namespace

std::unique_ptr<RenameJournal> PrepareRenameJournal(const Arguments& args, Platform& platform) {
  if (args.noJournal) return nullptr;
  auto journal = std::make_unique<RenameJournal>(*platform.mover);
  // A missing folder is not reported here: StartRenameJournal asks for it again and gives the
  // message before anything moves.
  std::string error;
  std::string folder = JournalFolder(error);
  if (!folder.empty()) journal->CreateEarly(folder);
  return journal;
}

bool StartRenameJournal(std::unique_ptr<RenameJournal>& journal, const Arguments& args,
                        const std::vector<Row>& rows, const std::string& engineFormat) {
  if (!journal) return true;
  std::vector<PlannedMove> plan = PlanMoves(rows);
  // This path returns true with a null journal, so callers must test the pointer again before
  // using it.
  if (plan.empty()) {
    journal.reset();  // removes the file made early
    return true;
  }
  // The header is made from the plan before the next line moves the plan away; in the other order
  // it would describe an emptied one.
  BatchHeader header = MakeBatchHeader(plan, engineFormat, args.encoding);
  journal->SetPlan(std::move(plan));
  std::string error;
  std::string folder = JournalFolder(error);
  // The folder is tested first: when it is empty, Open is not called and `error` still holds what
  // JournalFolder said.
  if (folder.empty() || !journal->Open(folder, header, error)) {
    Say("cannot write the journal of the batch" + (folder.empty() ? "" : " in " + folder) + ": " +
        error + "; nothing was moved (--no-journal renames without one)");
    journal.reset();
    return false;
  }
  return true;
}

bool FinishRenameJournal(RenameJournal& journal) {
  std::string error;
  if (journal.Close(error)) return true;
  Say("cannot write the journal " + journal.Path() + ": " + error +
      "; no file was moved after that");
  return false;
}

int RunUndo(const Arguments& args, Output& output, int& restored) {
  std::string error;
  std::string folder = JournalFolder(error);
  std::string path = args.journal;
  Batch batch;
  if (!path.empty()) {
    path = JournalPathOf(path, folder);
    // A named journal is read even if JournalFolder gave no folder; the search below cannot do
    // without one.
    if (!ReadNamedBatch(path, batch, Say)) return 1;
  } else {
    if (folder.empty()) {
      Say(error);
      return 1;
    }
    if (!FindBatchToUndo(folder, path, batch, Say)) return 1;
  }

  std::unique_ptr<Platform> platform = PlatformFor(batch.header);
  JournalFile journal;
  // The journal is opened before any file is touched, so a failure here can truthfully say that
  // nothing was moved.
  if (!journal.OpenForAppend(path, error)) {
    Say("cannot write the journal " + path + ": " + error + "; nothing was moved");
    return 1;
  }
  // Each row is printed once its move is done, in columns fitted to every move the undo
  // may take back.
  std::vector<Row> rows;
  // The file now stands at `to` and goes back to `from`. The row order matters: the callback below
  // picks its row by index.
  for (const JournalMove* move : MovesToUndo(batch)) rows.push_back(RowOf({move->to, move->from}, *platform->codec));
  RenameTable table(args.json ? std::vector<Row>{} : rows, *platform->codec);
  std::vector<Row> told;
  bool written = UndoBatch(batch, journal, *platform->mover, [&](size_t index, const UndoRow& undone) {
    Row& row = rows[index];
    row = RowOf(undone, *platform->codec);
    if (args.json) {
      AppendRenameJson(row, output.text);
    } else {
      // `told` is still empty at the first row, which puts the heading out once; the push must
      // therefore stay after this test.
      if (told.empty()) table.AppendHeading(output.text);
      table.AppendRow(index, row, output.text);
    }
    output.Send(true);
    told.push_back(row);
  }, error);
  if (!written) Say("cannot write the journal " + path + ": " + error + "; no file was moved after that");
  std::cerr << UndoSummary(told);
  restored = static_cast<int>(std::count_if(told.begin(), told.end(), [](const Row& row) { return row.moved; }));
  // Compared with the rows told, not with those planned, so an undo that told of none counts as
  // all back.
  bool allBack = static_cast<size_t>(restored) == told.size();
  return written && allBack && batch.damages.empty() ? 0 : 1;
}

int RunHistory(const Arguments& args, Output& output) {
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    Say(error);
    return 1;
  }
  bool damaged = false;
  std::string& out = output.text;
  std::vector<TextRow> table{{"Journal", "Time", "Folder", "Moved", "Undone"}};
  for (const std::string& path : JournalsNewestFirst(folder)) {
    Batch batch;
    if (!ReadBatch(path, batch, Say)) {
      damaged = true;
      continue;
    }
    ReportDamages(path, batch, Say);
    damaged = damaged || !batch.damages.empty();
    // Its damages have been reported above, but there is nothing to list.
    if (!batch.readable) continue;
    BatchSummary summary = SummarizeBatch(batch);
    if (args.json) {
      JsonLine()
          .AddName("journal", path)
          .Add("time", batch.header.time)
          .AddName("folder", batch.header.folder)
          .Add("moved", summary.moved)
          .Add("untold", summary.untold)
          .Add("restored", summary.restored)
          .Add("undone", batch.undoFinished)
          .AppendTo(out);
    } else {
      table.push_back({NameOf(path), batch.header.time, batch.header.folder,
                       MovedText(summary), UndoneText(batch, summary)});
    }
  }
  // The table starts with its heading row, so a size of 1 means no journal was listed and nothing
  // is printed.
  if (!args.json && table.size() > 1) AppendTextTable(table, out);
  return damaged ? 1 : 0;
}
