#include "journal/undo_batch.h"

#include <algorithm>
#include <chrono>

#include "journal/find_batch.h"
#include "journal/journal_time.h"
#include "core/move_error_text.h"
#include "core/status_texts.h"
#include "system/folder_walk.h"
#include "system/path.h"

namespace {

bool MayNeedUndo(const JournalMove& move) {
  return move.outcome != JournalMove::kNotMoved && move.undo != JournalMove::kRestored &&
         move.from != move.to;
}

bool MayNeedRemoval(const MadeFolder& folder) { return folder.made && folder.undo != MadeFolder::kRemoved; }

std::string Now() { return JournalTimeText(std::chrono::system_clock::now()); }

// What to do with one move: the file under its new name is moved back only when it is the
// file the batch moved; found back under its old name, it needs nothing.
struct Decision {
  bool report = true;  // false: the file is where it belongs; nothing to tell
  UndoOutcome row;
};

bool IsRenamedName(const std::string& name) {
  const size_t suffix = sizeof kNewNameSuffix - 1;
  return name.size() > suffix && name.compare(name.size() - suffix, suffix, kNewNameSuffix) == 0;
}

Decision Decide(const JournalMove& move, FileMover& mover) {
  Decision decision{true, {move.to, move.from}};
  UndoOutcome& row = decision.row;
  if (!IsRenamedName(move.to)) {
    row.reason = kUndoTextNotRenamed;
    return decision;
  }
  FileIdentity current = IdentityOf(move.to);
  if (SameFile(current, move.identity)) {
    row.error = mover.Move(move.to.c_str(), move.from.c_str());
    row.moved = row.error == MoveOk;
  } else if (SameFile(IdentityOf(move.from), move.identity)) {
    decision.report = false;
    row.moved = true;
  } else if (!move.identity.known) {
    row.reason = kUndoTextUnproven;
  } else if (current.known) {
    row.reason = kUndoTextChanged;
  } else {
    row.error = MoveSourceMissing;
  }
  return decision;
}

// The folder of the batch's bases that `folder` (with its separator) lies deepest below;
// empty when none.
std::string BaseOf(const Batch& batch, const std::string& folder) {
  const std::string path = WithoutClosingSeparators(folder);
  std::string base;
  for (const std::string& candidate : batch.header.bases) {
    if (LiesBelow(path, candidate) && candidate.size() > base.size()) base = candidate;
  }
  return base;
}

}  // namespace

bool HasMovesToUndo(const Batch& batch) {
  return std::any_of(batch.moves.begin(), batch.moves.end(), MayNeedUndo) ||
         std::any_of(batch.folders.begin(), batch.folders.end(), MayNeedRemoval);
}

std::vector<const MadeFolder*> FoldersToRemove(const Batch& batch) {
  std::vector<const MadeFolder*> folders;
  for (auto folder = batch.folders.rbegin(); folder != batch.folders.rend(); ++folder) {
    if (MayNeedRemoval(*folder)) folders.push_back(&*folder);
  }
  return folders;
}

std::vector<const JournalMove*> MovesToUndo(const Batch& batch) {
  std::vector<const JournalMove*> moves;
  for (auto move = batch.moves.rbegin(); move != batch.moves.rend(); ++move) {
    if (MayNeedUndo(*move)) moves.push_back(&*move);
  }
  return moves;
}

bool UndoBatch(const Batch& batch, JournalFile& journal, FileMover& mover, const UndoOutcomeSink& onRow,
               std::string& error) {
  // A line cut short stays a line of its own; what follows starts a new one, and tells that
  // the line is accounted for.
  std::string begin = batch.endsWithNewline ? "" : "\n";
  begin += UndoBeginLine(Now(), batch.endsWithNewline ? 0 : batch.cutLine);
  if (!journal.Append(begin, error) || !journal.Sync(error)) return false;
  BatchSummary summary = SummarizeBatch(batch);
  std::vector<const JournalMove*> moves = MovesToUndo(batch);
  for (size_t index = 0; index < moves.size(); ++index) {
    Decision decision = Decide(*moves[index], mover);
    const UndoOutcome& row = decision.row;
    const char* reason = row.reason != nullptr ? row.reason : MoveErrorText(row.error);
    if (decision.report) onRow(index, row);
    if (!journal.Append(UndoneLine(moves[index]->number, row.moved, reason), error)) return false;
    summary.restored += row.moved;
  }
  std::vector<const MadeFolder*> folders = FoldersToRemove(batch);
  for (size_t index = 0; index < folders.size(); ++index) {
    FolderRemoval removal = RemoveEmptyFolder(BaseOf(batch, folders[index]->path), folders[index]->path);
    const bool gone = removal == FolderRemoval::kRemoved || removal == FolderRemoval::kGone;
    UndoOutcome row{folders[index]->path, "", gone, MoveOk, nullptr, true};
    row.reason = removal == FolderRemoval::kUnsafe ? kUndoTextFolderUnsafe
                 : gone                            ? kUndoTextFolderRemoved
                                                   : kUndoTextFolderKept;
    if (removal != FolderRemoval::kGone) onRow(moves.size() + index, row);
    if (!journal.Append(FolderRemovedLine(folders[index]->path, row.moved), error)) return false;
  }
  return journal.Append(UndoEndLine(Now(), summary), error) && journal.Sync(error);
}

