/*
 * Builds the rows that show the undoing of a batch, both as a plan before it runs and as results
 * while it runs. UndoRows lists what the batch would take back, while the UndoIntoRows overloads
 * start the undo with a sink that stores each outcome at its index and then tells the observer.
 * Both ways pass through RowOf, so a planned row and a finished one are filled by the same rules.
 */
#include "batch/batch.h"
#include "core/status_texts.h"
#include "system/path.h"

namespace quillory {

namespace {

std::string NameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

// A folder the batch made: its own name and separator, and whether it went.
Row FolderRowOf(const UndoOutcome& undone, NameCodec& codec) {
  Row row;
  // The path must end in one separator: it is cut off so that NameOf finds a name, then put back.
  // "/m/New/" is cut to "/m/New" and shown as "New" plus the separator.
  std::string folder = undone.current.substr(0, undone.current.size() - 1);
  row.original = codec.ToEngine(NameOf(folder)) + kFolderSeparator;
  row.named = true;
  row.folder = true;
  row.file = undone.current;
  row.outcome = undone.moved ? RowOutcome::kMoved : RowOutcome::kNotMoved;
  row.reason = undone.reason;
  return row;
}

// A file the batch made or rewrote (a playlist): its name, and whether it is gone or back.
Row FileRowOf(const UndoOutcome& undone, NameCodec& codec) {
  Row row;
  row.original = codec.ToEngine(NameOf(undone.current));
  row.named = true;
  row.made = undone.made;
  row.rewritten = undone.rewritten;
  row.file = undone.current;
  row.outcome = undone.moved ? RowOutcome::kMoved : RowOutcome::kNotMoved;
  row.reason = undone.reason;
  return row;
}

Row RowOf(const UndoOutcome& undone, NameCodec& codec) {
  if (undone.folder) return FolderRowOf(undone, codec);
  // Such files have no earlier name to return to, so they must leave before `old` is read for the
  // new name; UndoRows passes it empty for them.
  if (undone.made || undone.rewritten) return FileRowOf(undone, codec);
  Row row;
  row.original = codec.ToEngine(NameOf(undone.current));
  row.renamed = codec.ToEngine(NameOf(undone.old));
  row.named = true;
  row.file = undone.current;
  row.newFile = undone.old;
  row.outcome = undone.moved ? RowOutcome::kMoved : RowOutcome::kNotMoved;
  // A reason text overrides the mover's own code with MoveFailed; without one the code passes
  // through.
  row.error = undone.reason != nullptr ? MoveFailed : undone.error;
  row.reason = undone.reason;
  return row;
}

UndoOutcomeSink IntoRows(std::vector<Row>& rows, NameCodec& codec, BatchObserver& observer) {
  return [&rows, &codec, &observer](size_t index, const UndoOutcome& undone) {
    // Rows already present are overwritten in place. An index of 2 on an empty vector makes three
    // rows, the first two blank until their outcomes arrive.
    if (index >= rows.size()) rows.resize(index + 1);
    rows[index] = RowOf(undone, codec);
    observer.RowDone(index, rows[index]);
  };
}

}  // namespace

std::vector<Row> UndoRows(const Batch& batch, NameCodec& codec) {
  std::vector<Row> rows;
  for (const JournalMove* move : MovesToUndo(batch)) rows.push_back(RowOf({move->to, move->from}, codec));
  // Planned entries count as moved and still carry a reason, so their outcome reads kMoved with
  // the text filled in.
  for (const MadeFileEntry* file : MadeFilesToRemove(batch)) {
    rows.push_back(RowOf({file->path, "", true, MoveOk, kUndoTextFileChanged, false, true}, codec));
  }
  for (const MadeFolder* folder : FoldersToRemove(batch)) {
    rows.push_back(RowOf({folder->path, "", true, MoveOk, kUndoTextFolderKept, true}, codec));
  }
  for (const RewrittenFileEntry* file : RewritesToUndo(batch)) {
    UndoOutcome planned{file->path, "", true, MoveOk, kUndoTextPlaylistChanged};
    planned.rewritten = true;
    rows.push_back(RowOf(planned, codec));
  }
  return rows;
}

// `rows` is not cleared here, and the sink holds it, the codec and the observer by reference.
UndoRun UndoIntoRows(JournalFile& journal, const Batch& batch, FileMover& mover, NameCodec& codec,
                     std::vector<Row>& rows, BatchObserver& observer, std::string& error,
                     const std::function<void()>& started) {
  return UndoJournal(journal, batch, mover, IntoRows(rows, codec, observer), error, started);
}

UndoRun UndoIntoRows(const std::string& path, const Batch& batch, FileMover& mover, NameCodec& codec,
                     std::vector<Row>& rows, BatchObserver& observer, std::string& error) {
  return UndoJournalAt(path, batch, mover, IntoRows(rows, codec, observer), error);
}

}  // namespace quillory
