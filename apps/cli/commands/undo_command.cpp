#include <algorithm>
#include <iostream>

#include "apps/cli/commands/commands.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/say.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "journal/undo_batch.h"

namespace {

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

Row RowOf(const UndoRow& undone, NameCodec& codec) {
  Row row;
  row.original = codec.ToEngine(NameOf(undone.current));
  row.renamed = codec.ToEngine(NameOf(undone.old));
  row.named = true;
  row.file = undone.current;
  row.newFile = undone.old;
  row.moved = undone.moved;
  row.error = undone.reason != nullptr ? MoveFailed : undone.error;
  row.reason = undone.reason;
  return row;
}

// The names are shown in the code page the batch was made with.
std::unique_ptr<Platform> PlatformFor(const BatchHeader& header) {
  std::string refusal;
  std::unique_ptr<Platform> platform = MakePlatform(header.encoding, refusal);
  return platform ? std::move(platform) : MakePlatform("", refusal);
}

}  // namespace

int RunUndo(const Arguments& args, Report& report, int& restored) {
  std::string error;
  std::string folder = JournalFolder(error);
  std::string path = args.journal;
  Batch batch;
  if (!path.empty()) {
    path = JournalPathOf(path, folder);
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
  if (!journal.OpenForAppend(path, error)) {
    Say("cannot write the journal " + path + ": " + error + "; nothing was moved");
    return 1;
  }
  // Each row is reported once its move is done, in columns fitted to every move the undo
  // may take back.
  std::vector<Row> rows;
  for (const JournalMove* move : MovesToUndo(batch)) rows.push_back(RowOf({move->to, move->from}, *platform->codec));
  report.StartMoves(rows, *platform->codec);
  std::vector<Row> told;
  bool written = UndoBatch(batch, journal, *platform->mover, [&](size_t index, const UndoRow& undone) {
    Row& row = rows[index];
    row = RowOf(undone, *platform->codec);
    report.Moved(index, row);
    told.push_back(row);
  }, error);
  if (!written) Say("cannot write the journal " + path + ": " + error + "; no file was moved after that");
  std::cerr << UndoSummary(told);
  restored = static_cast<int>(std::count_if(told.begin(), told.end(), [](const Row& row) { return row.moved; }));
  bool allBack = static_cast<size_t>(restored) == told.size();
  return written && allBack && batch.damages.empty() ? 0 : 1;
}
