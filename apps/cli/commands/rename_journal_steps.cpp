#include "apps/cli/commands/rename_journal_steps.h"

#include "journal/batch_header.h"
#include "journal/journal_folder.h"
#include "apps/cli/output/say.h"

namespace {

// Every row that holds a name, in the order the renaming moves them.
std::vector<PlannedMove> PlanMoves(const std::vector<Row>& rows) {
  std::vector<PlannedMove> plan;
  for (const Row& row : rows) {
    if (row.named) plan.push_back({row.file, row.newFile});
  }
  return plan;
}

}  // namespace

std::unique_ptr<RenameJournal> PrepareRenameJournal(const Arguments& args, Platform& platform) {
  if (args.noJournal) return nullptr;
  auto journal = std::make_unique<RenameJournal>(*platform.mover);
  std::string error;
  std::string folder = JournalFolder(error);
  if (!folder.empty()) journal->CreateEarly(folder);
  return journal;
}

bool StartRenameJournal(std::unique_ptr<RenameJournal>& journal, const Job& job,
                        const std::vector<Row>& rows) {
  if (!journal) return true;
  std::vector<PlannedMove> plan = PlanMoves(rows);
  if (plan.empty()) {
    journal.reset();  // removes the file made early
    return true;
  }
  BatchHeader header = MakeBatchHeader(plan, job.engineFormat, job.args.encoding);
  RecordTidyOptions(job.tidy, header);
  journal->SetPlan(std::move(plan));
  std::string error;
  std::string folder = JournalFolder(error);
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
