// preview and rename are one run: rename is a preview whose rows then move.
#include <algorithm>
#include <iostream>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/commands.h"
#include "apps/cli/commands/rename_journal_steps.h"
#include "apps/cli/dialog_session.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "apps/cli/output/move_progress.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/say.h"
#include "core/clashes.h"

namespace {

// Marks the rows that clash, numbers them apart when asked (in the table too, for the
// Rename command), and says so on standard error.
void SettleClashes(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity, Workers(job)};
  int marked = MarkClashes(rows, rules);
  if (marked == 0) return;
  if (job.args.onConflict == OnConflict::Skip) {
    Say(std::to_string(marked) + (marked == 1 ? " row wants" : " rows want") +
        " a new name that another row or an existing file has; the first row wins"
        " (--on-conflict suffix numbers the others)");
    return;
  }
  std::vector<size_t> changed = SuffixClashes(rows, rules, *job.platform->codec);
  for (size_t row : changed) {
    if (session != nullptr) session->SetNewName(row, rows[row].renamed);
  }
  long numbered = std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.suffixed; });
  Say(std::to_string(numbered) + (numbered == 1 ? " row was" : " rows were") +
      " numbered apart from another row or an existing file");
}

// A clash that the first row won, or that an existing file holds, stays where skip asked it
// to stay; a move that failed for another reason is a failure all the same.
void MarkSkipped(Row& row) {
  row.skipped = row.named && !row.moved && row.clash != Clash::None && row.error == MoveTargetExists;
}

// Every row is reported as soon as its move is done: an interrupted run leaves its record.
void RenameAndReport(DialogSession& session, std::vector<Row>& rows, FileMover& mover,
                     NameCodec& codec, bool skipClashes, Report& report) {
  report.StartMoves(rows, codec, kRenameColumns);
  session.Rename(rows, mover, [&](size_t index) {
    if (skipClashes) MarkSkipped(rows[index]);
    report.Moved(index, rows[index]);
  });
}

}  // namespace

int RunPreviewOrRename(Job& job, Report& report, int& moved) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  DialogSession session(*job.platform, job.engineFormat, MakeLoadOptions(job, progress), job.names.get());
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  auto journal = renaming ? PrepareRenameJournal(job.args, *job.platform) : nullptr;
  std::vector<Row> rows = session.DropAndPreview(drop, renaming);
  std::vector<const char*> encodings = ChosenEncodings(job);
  for (std::size_t i = 0; i < rows.size() && i < encodings.size(); ++i) rows[i].encoding = encodings[i];
  bool unopened = ReportUnopened(rows, std::cerr);
  SettleClashes(rows, job, renaming ? &session : nullptr);
  if (!renaming) {
    report.Preview(rows, *job.platform->codec);
    return job.inputFailed || unopened;
  }
  if (!StartRenameJournal(journal, job, rows)) return 1;
  // On a terminal that the rows do not reach, the moves are counted as they go.
  ProgressLine moves(IsStandardErrorTerminal() && !IsStandardOutputTerminal() ? stderr : nullptr, 0);
  int named = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.named; }));
  MoveProgress counted(journal ? *journal : *job.platform->mover, moves, named);
  RenameAndReport(session, rows, counted, *job.platform->codec, job.args.onConflict == OnConflict::Skip, report);
  moves.Erase();
  bool journalKept = !journal || FinishRenameJournal(*journal);
  std::cerr << RenameSummary(rows);
  moved = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.moved; }));
  bool unmoved = std::any_of(rows.begin(), rows.end(),
                             [](const Row& row) { return row.named && !row.moved && !row.keepsName && !row.skipped; });
  return job.inputFailed || unopened || unmoved || !journalKept;
}
