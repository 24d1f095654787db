// preview and rename are one run: rename is a preview whose rows then move.
#include "apps/cli/commands/preview_rename_command.h"

#include <algorithm>
#include <functional>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/job.h"
#include "apps/cli/output/report.h"
#include "apps/cli/dialog_session.h"
#include "apps/cli/edit/edit_session.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "apps/cli/left_to_exit.h"
#include "apps/cli/output/move_progress.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/say.h"
#include "batch/outcome_words.h"
#include "batch/batch.h"
#include "batch/companions.h"
#include "batch/playlists.h"
#include "system/folder_walk.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

using quillory::ClashRule;

// Copies of another row's file stay where they are; they are told before the clashes,
// which they would otherwise be.
void SayDuplicates(int marked) {
  if (marked == 0) return;
  Say(std::to_string(marked) + (marked == 1 ? " file has" : " files have") +
      " the same contents as another row's file and " + (marked == 1 ? "stays" : "stay") +
      " where it is (--duplicates rename renames them)");
}

// Says how the rows' clashes were settled: first the rows whose new name a file of their
// very contents bears.
void SayClashes(const quillory::ClashCount& count, ClashRule rule) {
  if (count.duplicates > 0) {
    Say(std::to_string(count.duplicates) + (count.duplicates == 1 ? " file has" : " files have") +
        " the same contents as the file already bearing its new name and " + (count.duplicates == 1 ? "stays" : "stay") +
        " where it is (--duplicates rename numbers them)");
  }
  if (count.marked == 0) return;
  if (rule == ClashRule::kSkip) {
    Say(ClashesLeftText(count.marked) + " (--on-conflict suffix numbers the others)");
    return;
  }
  Say(ClashesNumberedText(count.numbered));
}

// The journal's header tells the format, the encoding and the tidy options the names were
// made with; a batch whose journal cannot be written moves nothing.
// An edit's list is kept for --from, which has no --no-journal.
bool OpenJournal(quillory::RenameBatch& batch, const Job& job, const std::vector<Row>& rows, ListEdit* edit) {
  if (batch.Open(rows, {job.engineFormat, job.args.encoding, job.tidy})) return true;
  Say("cannot write the journal of the batch" + (batch.Folder().empty() ? "" : " in " + batch.Folder()) + ": " +
      batch.Error() + "; nothing was moved" + (edit == nullptr ? " (--no-journal renames without one)" : ""));
  if (edit != nullptr) edit->Keep();
  return false;
}

bool CloseJournal(quillory::RenameBatch& batch) {
  if (batch.Close()) return true;
  Say("cannot write the journal " + batch.JournalPath() + ": " + batch.Error() + "; no file was moved after that");
  return false;
}

// An --into still to be made: each row's walk begins in the deepest of its folders that
// exists and makes the rest first, journaled, and removed by undo, as its own folders.
void BeginInMissingInto(std::vector<Row>& rows, const Job& job) {
  for (Row& row : rows) {
    if (row.foldered->base != job.intoFolder) continue;
    RowFolders& foldered = row.foldered.Edit();
    foldered.base = job.intoExisting;
    foldered.elements.insert(foldered.elements.begin(), job.intoMissing.begin(), job.intoMissing.end());
  }
}

// The list's names become the rows', which then meet the checks again; a row whose new
// name another row wants refuses the list. False when nothing is to move.
bool EditRows(ListEdit& edit, std::vector<Row>& rows, NameCodec& codec, const quillory::RowChanged& changed,
              const std::function<void()>& checkAgain) {
  if (!edit.Edit(rows, codec, changed)) return false;
  for (Row& row : rows) row.clash = Clash::kNone;
  checkAgain();
  std::vector<ListFault> faults;
  FindRowClashes(edit.List(), rows, codec, faults);
  if (faults.empty()) return true;
  edit.Refuse(faults);
  return false;
}

// A playlist is never written over a file: one already there is told as a clash is.
void SayPlaylistClashes(size_t added, const std::vector<Row>& rows) {
  long taken = std::count_if(rows.end() - static_cast<std::ptrdiff_t>(added), rows.end(),
                             [](const Row& row) { return row.clash != Clash::kNone; });
  if (taken == 0) return;
  Say(std::to_string(taken) + (taken == 1 ? " playlist's name is" : " playlists' names are") +
      " taken by an existing file or another row, which is kept: no playlist is written there");
}

}  // namespace

int RunPreviewOrRename(Job& job, Report& report, int& moved, bool renaming, ListEdit* edit) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  // Left to the process's end, as the rows are: nothing of them is freed.
  DialogSession& session =
      *LeaveToExit(new DialogSession(*job.platform, job.engineFormat, MakeLoadOptions(job, progress), job.names.get()));
  const bool folders = job.args.folders;
  WalkMover walkMover;
  FileMover& mover = folders ? static_cast<FileMover&>(walkMover) : *job.platform->mover;
  const bool noJournal = job.args.own.Of<RenameOptions>().noJournal;
  quillory::RenameBatch batch(mover, noJournal ? quillory::JournalPolicy::kNone : quillory::JournalPolicy::kRefuse);
  // Made while the files load; an edit's once its list is taken, as an editor may stay open long.
  if (renaming && edit == nullptr) batch.MakeJournalEarly();
  std::vector<Row>& rows = *LeaveToExit(new std::vector<Row>(session.DropAndPreview(drop, renaming && !folders)));
  if (folders) session.ApplyFolders(rows, job.intoFolder);
  quillory::PlaceSetRows(rows, *job.platform->codec, folders, job.args.allFiles, job.intoFolder);
  if (!job.intoMissing.empty()) BeginInMissingInto(rows, job);
  std::vector<const char*> encodings = ChooseEncodings(job).names;
  for (std::size_t i = 0; i < rows.size() && i < encodings.size(); ++i) rows[i].encoding = encodings[i];
  bool unopened = ReportUnopened(rows, std::cerr);
  // Renaming in place, the dialog's own table gets every new name a check changes.
  auto changed = [&](size_t row, const std::string& column1) {
    if (renaming && !folders) session.SetNewName(row, column1);
  };
  const ContentRules contents = DiskContentRules(Workers(job));
  const bool keepDuplicates = !job.args.renameDuplicates;
  const ClashRule rule = job.args.onConflict;
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity, Workers(job)};
  // The checks, in their order; an edit's rows meet them again, but for the duplicates
  // among the rows, which its names may have chosen to rename.
  auto check = [&](bool amongRows) {
    quillory::RefuseDeviceNames(rows, changed, Workers(job));
    if (keepDuplicates && amongRows) SayDuplicates(quillory::KeepDuplicates(rows, contents, changed));
    SayClashes(quillory::SettleClashes(rows, rules, rule, *job.platform->codec, changed,
                                       keepDuplicates ? &contents : nullptr), rule);
  };
  check(true);
  // A set's members are unpacked by rename; edit names files in their own folders only.
  if (edit != nullptr && std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.fromSet && row.named; })) {
    Say("a set's members are not edited: unpack the set with rename; nothing was renamed");
    return 1;
  }
  if (edit != nullptr && !EditRows(*edit, rows, *job.platform->codec, changed, [&] { check(false); })) {
    return edit->Status();
  }
  // Behind the songs' rows: the files that go along with them, then the playlists made.
  const size_t songs = rows.size();
  if (job.args.companions) quillory::AddCompanionRows(rows, songs, rule == ClashRule::kSkip, *job.platform->codec);
  const size_t moving = rows.size();
  if (job.args.playlist) SayPlaylistClashes(quillory::AddPlaylistRows(rows, *job.platform->codec), rows);
  if (!renaming) {
    if (folders) quillory::NoteFoldersToMake(rows);
    report.Preview(rows, *job.platform->codec);
    return job.inputFailed || unopened;
  }
  if (!OpenJournal(batch, job, rows, edit)) return 1;
  // On a terminal that the rows do not reach, the moves are counted as they go.
  ProgressLine moves(MoveProgressTerminal(), 0);
  int named = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.named; }));
  MoveProgress counted(batch.Mover(), moves, named);
  // Every row is reported as soon as its move is done: an interrupted run leaves its record.
  report.StartMoves(rows, *job.platform->codec, kRenameColumns);
  // The songs' rows as they move; the others once their playlists are written.
  quillory::RowDoneFunction reported([&](size_t index, const Row& row) {
    if (index < songs) report.Moved(index, row);
  });
  // The sets' files are made first; the moves that follow tell every row in order.
  quillory::MakeFromSets(rows, batch.Journal());
  if (folders) {
    quillory::MoveIntoFolders(rows, batch.Journal(), walkMover, counted, rule, &reported);
  } else {
    quillory::MadeFilesMover madeOrMoved(rows, counted);
    quillory::MoveInPlace(session.Ports(), rows, madeOrMoved, rule, &reported);
  }
  if (songs < rows.size()) {
    quillory::RewriteCompanionPlaylists(rows, songs, songs, moving, batch.Journal());
    quillory::WritePlaylists(rows, songs, quillory::TagsOfRows(songs), batch.Journal(), *job.platform->codec);
    for (size_t i = songs; i < rows.size(); ++i) report.Moved(i, rows[i]);
  }
  moves.Erase();
  bool journalKept = CloseJournal(batch);
  std::cerr << RenameSummary(rows);
  if (edit != nullptr) edit->Done();
  moved = static_cast<int>(std::count_if(rows.begin(), rows.end(),
                                         [](const Row& row) { return row.Moved() && !row.made && !row.companion; }));
  bool unmoved = std::any_of(rows.begin(), rows.end(),
                             [](const Row& row) { return row.Failed(); });
  return job.inputFailed || unopened || unmoved || !journalKept;
}

namespace {

constexpr char kRenameFooter[] =
    "With --json each row is {original, renamed, moved}, and error when its move failed.\n"
    "With --dry-run nothing is moved, and the output is exactly that of preview.\n"
    "Every batch is journaled before its first move (see undo and history) unless --no-journal.";

void AddPreviewOptions(CLI::App& command, Arguments& args) {
  AddFileOptions(command, args);
  AddNamingOptions(command, args);
}

void AddRenameOptions(CLI::App& command, Arguments& args) {
  AddPreviewOptions(command, args);
  command.add_flag("--dry-run", args.own.Of<RenameOptions>().dryRun, "Stop after the preview: nothing is moved");
  command.add_flag("--no-journal", args.own.Of<RenameOptions>().noJournal, "Keep no journal of the batch: it cannot be undone");
  command.footer(kRenameFooter);
}

bool RenameMoves(const Arguments& args) { return !args.own.Of<RenameOptions>().dryRun; }

int RunPreview(Job& job, Report& report, int& moved) { return RunPreviewOrRename(job, report, moved, false); }

int RunRename(Job& job, Report& report, int& moved) {
  return RunPreviewOrRename(job, report, moved, RenameMoves(job.args));
}

}  // namespace

constinit const quillory::CommandEntry kPreviewCommand{
    .name = "preview", .help = "Print the current and the new name of every file", .addOptions = AddPreviewOptions,
    .accept = AcceptFiles, .run = RunPreview, .makesNames = true};

constinit const quillory::CommandEntry kRenameCommand{
    .name = "rename", .help = "Rename every file whose row holds a new name", .addOptions = AddRenameOptions,
    .accept = AcceptFiles, .run = RunRename, .makesNames = true, .moves = RenameMoves};

}  // namespace quillory
