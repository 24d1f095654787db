/*
 * Takes a rename's journal through its three steps: made early, opened with the plan before the
 * first move, closed after the last. The caller's pointer links them, and null means that moves go
 * unjournaled.
 */
#include "apps/cli/commands/rename_journal_steps.h"

#include "journal/dialog_journal.h"
#include "journal/journal_folder.h"
#include "apps/cli/output/say.h"

std::unique_ptr<RenameJournal> PrepareRenameJournal(const Arguments& args, FileMover& mover) {
  if (args.noJournal) return nullptr;
  auto journal = std::make_unique<RenameJournal>(mover);
  std::string error;
  // A failure is left for StartRenameJournal, which asks for the folder again and reports it.
  std::string folder = JournalFolder(error);
  if (!folder.empty()) journal->CreateEarly(folder);
  return journal;
}

bool StartRenameJournal(std::unique_ptr<RenameJournal>& journal, const Job& job,
                        const std::vector<Row>& rows) {
  if (!journal) return true;
  std::vector<PlannedMove> plan = PlanOfRows(rows);
  // The result is true but the journal becomes null, so test it before FinishRenameJournal.
  if (plan.empty()) {
    journal.reset();  // removes the file made early
    return true;
  }
  std::string error;
  std::string folder = JournalFolder(error);
  // An empty folder is passed on untested, with JournalFolder's message beside it.
  if (!OpenBatch(*journal, std::move(plan), folder, error,
                 {job.engineFormat, job.args.encoding, job.tidy}, error)) {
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
