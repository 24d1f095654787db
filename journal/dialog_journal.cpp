/*
 * Turns the rows on show into a plan of moves and opens a journal for it before anything is
 * renamed. The plan comes from rows or from a dialog's table; OpenBatch then makes the header,
 * hands over the plan and opens the journal, in that order, because the header is computed from
 * the plan before it is moved away.
 */
#include "journal/dialog_journal.h"

#include "core/file_list_view.h"
#include "core/name_limits.h"
#include "core/rename_all.h"
#include "journal/batch_header.h"
#include "journal/journal_folder.h"

std::vector<PlannedMove> PlanOfRows(const std::vector<Row>& rows) {
  std::vector<PlannedMove> plan;
  for (const Row& row : rows) {
    if (row.named && row.file != row.newFile) plan.push_back({row.file, row.newFile, row.base});
  }
  return plan;
}

std::vector<PlannedMove> PlanOfTable(NameTable& table, NameCodec& codec) {
  std::vector<PlannedMove> plan;
  int row = 0;
  for (const SpcTag& entry : FileListEntries()) {
    char text[kMaxPath];
    // The counter advances for skipped rows too, or later rows would pair with the wrong entries.
    table.ReadColumn1(row++, text, kMaxPath);
    if (!HoldsNewName(text)) continue;
    PlannedMove move{FileSystemNameOf(entry), NewFullNameOf(entry, text, codec)};
    if (move.from != move.to) plan.push_back(std::move(move));
  }
  return plan;
}

bool OpenBatch(RenameJournal& journal, std::vector<PlannedMove> plan, const std::string& folder,
               const std::string& folderError, const BatchNaming& naming, std::string& error) {
  BatchHeader header = MakeBatchHeader(plan, naming.engineFormat, naming.encoding);
  RecordTidyOptions(naming.tidy, header);
  journal.SetPlan(std::move(plan));
  if (folder.empty()) {
    error = folderError;
    return false;
  }
  return journal.Open(folder, header, error);
}

std::unique_ptr<RenameJournal> OpenDialogJournal(FileMover& mover, NameTable& table,
                                                 NameCodec& codec, const BatchNaming& naming,
                                                 std::string& error) {
  error.clear();
  std::vector<PlannedMove> plan = PlanOfTable(table, codec);
  if (plan.empty()) return nullptr;
  std::string folderError;
  std::string folder = JournalFolder(folderError);
  auto journal = std::make_unique<RenameJournal>(mover);
  if (!OpenBatch(*journal, std::move(plan), folder, folderError, naming, error)) {
    // Without a folder, `error` already holds the folder's own reason and there is no path to put
    // before it.
    if (!folder.empty()) error = "cannot write the journal in " + folder + ": " + error;
    return nullptr;
  }
  return journal;
}
