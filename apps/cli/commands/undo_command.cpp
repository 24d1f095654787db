#include "apps/cli/commands/undo_command.h"

#include <algorithm>
#include <iostream>
#include <set>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/job.h"
#include "apps/cli/output/report.h"
#include "apps/cli/output/batch_words.h"
#include "apps/cli/output/move_progress.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/say.h"
#include "apps/cli/output/terminal_text.h"
#include "batch/batch.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/undo_batch.h"
#include "journal/undo_journal.h"
#include "system/folder_walk.h"
#include "system/path.h"

namespace quillory {

namespace {

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

// The names are shown in the code page the batch was made with.
std::unique_ptr<Platform> PlatformFor(const BatchHeader& header) {
  std::string refusal;
  std::unique_ptr<Platform> platform = MakePlatform(header.encoding, refusal);
  return platform ? std::move(platform) : MakePlatform("", refusal);
}

std::string BatchInWords(const Batch& batch) {
  return "the batch of " + batch.header.time + " in " + TerminalName(batch.header.folder);
}

// The batch that an undo without JOURNAL takes back: the newest made here or below. One
// made elsewhere is named, with the command that would take it back.
bool FindBatchHere(const std::string& folder, std::string& path, JournalFile& journal, Batch& batch) {
  const std::string here = CurrentFolder();
  if (here.empty()) {  // a folder removed under the shell: no batch can be told to be here
    Say("cannot tell the current folder; name the batch to undo ('" + ProgramName() + " history' lists them)");
    return false;
  }
  switch (FindBatchToUndo(folder, here, path, journal, batch, Say)) {
    case UndoSearch::Found: return true;
    case UndoSearch::Stopped: return false;
    case UndoSearch::None: Say("no batch is left to undo"); return false;
    case UndoSearch::OnlyPartly:
      Say("no batch is left to undo; " + TerminalName(path) + " is partly undone: name it to try again the files it left");
      return false;
    case UndoSearch::NoneHere: break;
  }
  Say("no batch left to undo was made in " + TerminalName(here) + " or below it; the newest is " +
      BatchInWords(batch) + ": '" + ProgramName() + " undo " + NameOf(path) + "' takes it back");
  return false;
}

void AddUndoOptions(CLI::App& command, Arguments& args) {
  AddJournalOptions(command, args);
  command.add_option("JOURNAL", args.own.Of<UndoOptions>().journal, "A journal's file, or its name in the journal folder")->type_name("");
}

int RunUndo(Job& job, Report& report, int& restored) {
  const Arguments& args = job.args;
  std::string error;
  std::string folder = JournalFolder(error);
  std::string path = args.own.Of<UndoOptions>().journal;
  Batch batch;
  JournalFile journal;  // opened to append to, its batch's lock held
  if (!path.empty()) {
    path = JournalPathOf(path, folder);
    if (!ReadNamedBatch(path, folder, journal, batch, Say)) return 1;
  } else {
    if (folder.empty()) {
      Say(error);
      return 1;
    }
    if (!FindBatchHere(folder, path, journal, batch)) return 1;
  }

  std::unique_ptr<Platform> platform = PlatformFor(batch.header);
  std::vector<const JournalMove*> moves = MovesToUndo(batch);
  BatchSummary summary = SummarizeBatch(batch);
  std::string before = summary.restored == 0 ? "" : ", " + std::to_string(summary.restored) + " taken back before";
  auto started = [&] { Say("taking back " + BatchInWords(batch) + " (" + MovesInWords(summary) + before + ")"); };
  // Each row is reported once its move is done, in columns fitted to every move the undo
  // may take back.
  std::vector<Row> rows = quillory::UndoRows(batch, *platform->codec);
  report.StartMoves(rows, *platform->codec, kUndoColumns);
  // A batch made with --folders moved files out of their folders; they go back the same way.
  BetweenFoldersMover mover(*platform->mover, batch.header.bases);
  ProgressLine progress(MoveProgressTerminal(), 0);
  MoveProgress counted(mover, progress, static_cast<int>(moves.size()));
  std::vector<Row> told;
  size_t madeRemoved = 0, madeKept = 0;  // files the batch made (a set's members, playlists)
  size_t unpackedRemoved = 0;           // of those removed, a set's members
  std::set<std::string> members;
  for (const MadeFileEntry& file : batch.madeFiles) {
    if (file.kind == MadeKind::kMember) members.insert(file.path);
  }
  quillory::RowDoneFunction reported([&](size_t index, const Row& row) {
    report.Moved(index, row);
    if (row.made && !row.rewritten) ++(row.Moved() ? madeRemoved : madeKept);
    if (row.made && !row.rewritten && row.Moved() && members.contains(row.file)) ++unpackedRemoved;
    if (!row.folder && !row.made && !row.rewritten) told.push_back(row);
  });
  UndoRun run = quillory::UndoIntoRows(journal, batch, counted, *platform->codec, rows, reported, error, started);
  progress.Erase();
  bool written = run == UndoRun::kDone;
  if (!written) Say("cannot write the journal " + path + ": " + error + "; no file was moved after that");
  // The moves it did not tell of found their files under the old names already.
  size_t alreadyBack = written ? moves.size() - told.size() : 0;
  std::cerr << UndoSummary(told, alreadyBack, madeRemoved, madeKept, unpackedRemoved);
  restored = static_cast<int>(std::count_if(told.begin(), told.end(), [](const Row& row) { return row.Moved(); }));
  bool allBack = static_cast<size_t>(restored) == told.size();
  return written && allBack && !HasDamageBeyondCut(batch) ? 0 : 1;
}

}  // namespace

constinit const quillory::CommandEntry kUndoCommand{
    .name = "undo",
    .help = "Move the files of the newest batch not yet undone that was made\n"
            "in this folder or below (or of JOURNAL) back to their old names",
    .addOptions = AddUndoOptions, .run = RunUndo, .moves = [](const Arguments&) { return true; }, .movedHow = " back"};

}  // namespace quillory
