// preview and rename are one run: rename is a preview whose rows then move.
#include <algorithm>
#include <iostream>
#include <unordered_set>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/commands.h"
#include "apps/cli/commands/move_into_folders.h"
#include "apps/cli/commands/rename_journal_steps.h"
#include "apps/cli/dialog_session.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "apps/cli/left_to_exit.h"
#include "apps/cli/output/move_progress.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/say.h"
#include "core/clashes.h"
#include "core/duplicates.h"
#include "core/status_texts.h"
#include "system/folder_walk.h"
#include "system/journal_file.h"
#include "system/path.h"
#include "system/platform.h"

namespace {

// A duplicate stays where it is: the dialog's own table is told so for the Rename command.
void KeepDuplicatesInPlace(const std::vector<Row>& rows, DialogSession* session) {
  for (std::size_t row = 0; session != nullptr && row < rows.size(); ++row) {
    if (!rows[row].duplicateOf.empty()) session->SetNewName(row, kStatusDuplicate);
  }
}

// Copies of another row's file are told before the clashes, which they would otherwise be.
void TellDuplicates(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  if (job.args.renameDuplicates) return;
  int marked = MarkDuplicates(rows, DiskContentRules(Workers(job)));
  if (marked == 0) return;
  KeepDuplicatesInPlace(rows, session);
  Say(std::to_string(marked) + (marked == 1 ? " file has" : " files have") +
      " the same contents as another row's file and " + (marked == 1 ? "stays" : "stay") +
      " where it is (--duplicates rename renames them)");
}

// After the clashes: a row whose new name a file of its very contents bears is that file's copy.
int TellDuplicatesOfFiles(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  int marked = MarkDuplicatesOfFiles(rows, DiskContentRules(Workers(job)));
  if (marked == 0) return 0;
  KeepDuplicatesInPlace(rows, session);
  Say(std::to_string(marked) + (marked == 1 ? " file has" : " files have") +
      " the same contents as the file already bearing its new name and " + (marked == 1 ? "stays" : "stay") +
      " where it is (--duplicates rename numbers them)");
  return marked;
}

// Marks the rows that clash, numbers them apart when asked (in the table too, for the
// Rename command), and says so on standard error.
void SettleClashes(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity, Workers(job)};
  int marked = MarkClashes(rows, rules);
  if (!job.args.renameDuplicates) marked -= TellDuplicatesOfFiles(rows, job, session);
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

// Whether any piece of a new name (its folders, with --folders, and its file name) is a
// device's name here.
bool HoldsADeviceName(const std::string& renamed) {
  return !EveryPathElement(renamed, [](std::string_view name) { return !IsDeviceNameHere(std::string(name)); });
}

// A new name that is a device's here ("CON.spc" on Windows) would make a file no other
// program can open: the row says so, and its file stays where it is.
void RefuseDeviceNames(std::vector<Row>& rows, DialogSession* session) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row].named || !HoldsADeviceName(rows[row].renamed)) continue;
    rows[row].named = false;
    rows[row].renamed = kStatusNewNameDevice;
    rows[row].newFile.clear();
    if (session != nullptr) session->SetNewName(row, rows[row].renamed);
  }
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

// Every row is reported as soon as its move is done, as by the dialog's renaming.
void MoveAllIntoFolders(std::vector<Row>& rows, RenameJournal* journal, WalkMover& walkMover,
                        FileMover& mover, NameCodec& codec, bool skipClashes, Report& report) {
  report.StartMoves(rows, codec, kRenameColumns);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].named) MoveIntoFolders(rows[i], journal, walkMover, mover);
    if (skipClashes) MarkSkipped(rows[i]);
    report.Moved(i, rows[i]);
  }
}

// A preview tells the folders a row would make: the first row to need one.
void NoteFoldersToMake(std::vector<Row>& rows) {
  std::unordered_set<std::string> noted;
  for (Row& row : rows) {
    if (!row.named) continue;
    std::string folder = row.base;
    for (size_t e = 0; e + 1 < row.elements.size(); ++e) {
      folder += row.elements[e];
      folder += kFolderSeparator;
      if (!IdentityOf(folder.substr(0, folder.size() - 1)).known && noted.insert(folder).second) {
        row.folders.push_back(folder);
      }
    }
  }
}

// An --into still to be made: each row's walk begins in the deepest of its folders that
// exists and makes the rest first, journaled, and removed by undo, as its own folders.
void BeginInMissingInto(std::vector<Row>& rows, const Job& job) {
  for (Row& row : rows) {
    if (row.base != job.intoFolder) continue;
    row.base = job.intoExisting;
    row.elements.insert(row.elements.begin(), job.intoMissing.begin(), job.intoMissing.end());
  }
}

}  // namespace

int RunPreviewOrRename(Job& job, Report& report, int& moved) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  // Left to the process's end, as the rows are: nothing of them is freed.
  DialogSession& session =
      *LeaveToExit(new DialogSession(*job.platform, job.engineFormat, MakeLoadOptions(job, progress), job.names.get()));
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  const bool folders = job.args.folders;
  WalkMover walkMover;
  FileMover& mover = folders ? static_cast<FileMover&>(walkMover) : *job.platform->mover;
  auto journal = renaming ? PrepareRenameJournal(job.args, mover) : nullptr;
  std::vector<Row>& rows = *LeaveToExit(new std::vector<Row>(session.DropAndPreview(drop, renaming && !folders)));
  if (folders) session.ApplyFolders(rows, job.intoFolder);
  if (!job.intoMissing.empty()) BeginInMissingInto(rows, job);
  std::vector<const char*> encodings = ChooseEncodings(job).names;
  for (std::size_t i = 0; i < rows.size() && i < encodings.size(); ++i) rows[i].encoding = encodings[i];
  bool unopened = ReportUnopened(rows, std::cerr);
  RefuseDeviceNames(rows, renaming && !folders ? &session : nullptr);
  TellDuplicates(rows, job, renaming && !folders ? &session : nullptr);
  SettleClashes(rows, job, renaming && !folders ? &session : nullptr);
  if (!renaming) {
    if (folders) NoteFoldersToMake(rows);
    report.Preview(rows, *job.platform->codec);
    return job.inputFailed || unopened;
  }
  if (!StartRenameJournal(journal, job, rows)) return 1;
  // On a terminal that the rows do not reach, the moves are counted as they go.
  ProgressLine moves(MoveProgressTerminal(), 0);
  int named = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.named; }));
  MoveProgress counted(journal ? static_cast<FileMover&>(*journal) : mover, moves, named);
  const bool skipClashes = job.args.onConflict == OnConflict::Skip;
  if (folders) {
    MoveAllIntoFolders(rows, journal.get(), walkMover, counted, *job.platform->codec, skipClashes, report);
  } else {
    RenameAndReport(session, rows, counted, *job.platform->codec, skipClashes, report);
  }
  moves.Erase();
  bool journalKept = !journal || FinishRenameJournal(*journal);
  std::cerr << RenameSummary(rows);
  moved = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.moved; }));
  bool unmoved = std::any_of(rows.begin(), rows.end(),
                             [](const Row& row) { return row.named && !row.moved && !row.keepsName && !row.skipped; });
  return job.inputFailed || unopened || unmoved || !journalKept;
}
