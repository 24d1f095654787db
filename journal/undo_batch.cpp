#include "journal/undo_batch.h"

#include <algorithm>
#include <chrono>

#include "journal/find_batch.h"
#include "journal/journal_time.h"
#include "core/move_error_text.h"
#include "core/status_texts.h"
#include "system/file_contents.h"
#include "system/folder_walk.h"
#include "system/path.h"

namespace quillory {

namespace {

// Only a recorded kNotMoved rules a move out by its outcome, so an intent that never got one still
// counts. A move that an earlier undo left in place is tried again.
bool MayNeedUndo(const JournalMove& move) {
  return move.outcome != JournalMove::kNotMoved && move.undo != JournalMove::kRestored &&
         move.from != move.to;
}

bool MayNeedRemoval(const MadeFolder& folder) { return folder.made && folder.undo != MadeFolder::kRemoved; }

bool MayNeedRemoval(const MadeFileEntry& file) { return file.made && file.undo != MadeFileEntry::kRemoved; }

bool MayNeedRestoring(const RewrittenFileEntry& file) { return file.undo != RewrittenFileEntry::kRestored; }

std::string BaseOf(const Batch& batch, const std::string& folder);

// A file the batch made or rewrote, reached by a walk from the batch's base it lies below
// (else from its own folder) that never follows a link: one planted on the way, or in its
// place, is kept with what lies behind it.
struct WalkedFile {
  WalkedFile(const Batch& batch, const std::string& path)
      : walk(BaseOrOwnFolder(batch, path)), name(path.substr(FolderOf(path).size())),
        step(walk.IsOpen() ? WalkToFolderOf(walk, path) : FolderWalk::kMissing) {}

  // Its bytes, at most `limit` of them.
  FolderWalk::FileRead Read(size_t limit, std::string& bytes) {
    switch (step) {
      case FolderWalk::kEntered: return walk.ReadFileHere(name, limit, bytes);
      case FolderWalk::kMissing: return FolderWalk::kGone;
      case FolderWalk::kUnsafe: return FolderWalk::kNotPlain;
      default: return FolderWalk::kUnread;
    }
  }

  static std::string BaseOrOwnFolder(const Batch& batch, const std::string& path) {
    std::string base = BaseOf(batch, FolderOf(path));
    return base.empty() ? FolderOf(path) : base;
  }

  FolderWalk walk;
  std::string name;
  FolderWalk::Step step;
};

bool Holds(FolderWalk::FileRead read, const std::string& bytes, uint64_t size, uint64_t hash) {
  return read == FolderWalk::kRead && bytes.size() == size && ContentHash(bytes) == hash;
}

// A rewritten playlist gets its old bytes and time back only while it holds what the batch
// wrote; one found holding its old bytes already needs nothing (`already`).
UndoOutcome RestoreRewritten(const Batch& batch, const RewrittenFileEntry& file, bool& already) {
  UndoOutcome row{file.path, "", false, MoveOk, kUndoTextPlaylistChanged};
  row.rewritten = true;
  WalkedFile here(batch, file.path);
  std::string bytes;
  const FolderWalk::FileRead read = here.Read(std::max<size_t>(file.old.size(), file.size), bytes);
  already = Holds(read, bytes, file.old.size(), ContentHash(file.old));
  if (already) {
    row.moved = true;
    return row;
  }
  if (read == FolderWalk::kNotPlain) row.reason = kUndoTextPlaylistUnsafe;
  if (!Holds(read, bytes, file.size, file.hash)) return row;
  row.moved = here.walk.WriteFileOverHere(here.name, file.old, file.modified);
  row.reason = row.moved ? kUndoTextPlaylistBack : MoveErrorText(MoveFailed);
  return row;
}

// A made file goes only while it holds what the batch wrote; one gone needs nothing.
UndoOutcome RemoveMadeFile(const Batch& batch, const MadeFileEntry& file, bool& gone) {
  UndoOutcome row{file.path, "", false, MoveOk, kUndoTextFileChanged, false, true};
  WalkedFile here(batch, file.path);
  std::string bytes;
  const FolderWalk::FileRead read = here.Read(file.size, bytes);
  gone = read == FolderWalk::kGone;
  if (gone) {
    row.moved = true;
    return row;
  }
  if (read == FolderWalk::kNotPlain) row.reason = kUndoTextFileUnsafe;
  if (!Holds(read, bytes, file.size, file.hash)) return row;
  row.moved = here.walk.RemoveFileHere(here.name);
  row.reason = row.moved ? kUndoTextFileRemoved : MoveErrorText(MoveFailed);
  return row;
}

// What an undo still has to take back of a batch's `items`, the last first.
template <typename Item, typename Needed>
std::vector<const Item*> LastFirst(const std::vector<Item>& items, const Needed& needed) {
  std::vector<const Item*> left;
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    if (needed(*item)) left.push_back(&*item);
  }
  return left;
}

std::string Now() { return JournalTimeText(std::chrono::system_clock::now()); }

// What to do with one move: the file under its new name is moved back only when it is the
// file the batch moved; found back under its old name, it needs nothing.
struct Decision {
  bool report = true;  // false: the file is where it belongs; nothing to tell
  UndoOutcome row;
};

// `sizeof` counts the closing NUL, hence the minus one. The strict `>` refuses a name that is
// nothing but the suffix.
bool IsRenamedName(const std::string& name) {
  const size_t suffix = sizeof kNewNameSuffix - 1;
  return name.size() > suffix && name.compare(name.size() - suffix, suffix, kNewNameSuffix) == 0;
}

Decision Decide(const JournalMove& move, FileMover& mover) {
  Decision decision{true, {move.to, move.from}};
  UndoOutcome& row = decision.row;
  if (!move.companion && !IsRenamedName(move.to)) {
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
         std::any_of(batch.madeFiles.begin(), batch.madeFiles.end(),
                     [](const MadeFileEntry& file) { return MayNeedRemoval(file); }) ||
         std::any_of(batch.rewrittenFiles.begin(), batch.rewrittenFiles.end(), MayNeedRestoring) ||
         std::any_of(batch.folders.begin(), batch.folders.end(),
                     [](const MadeFolder& folder) { return MayNeedRemoval(folder); });
}

std::vector<const RewrittenFileEntry*> RewritesToUndo(const Batch& batch) {
  return LastFirst(batch.rewrittenFiles, [](const RewrittenFileEntry& file) { return MayNeedRestoring(file); });
}

std::vector<const MadeFileEntry*> MadeFilesToRemove(const Batch& batch) {
  return LastFirst(batch.madeFiles, [](const MadeFileEntry& file) { return MayNeedRemoval(file); });
}

std::vector<const MadeFolder*> FoldersToRemove(const Batch& batch) {
  return LastFirst(batch.folders, [](const MadeFolder& folder) { return MayNeedRemoval(folder); });
}

std::vector<const JournalMove*> MovesToUndo(const Batch& batch) { return LastFirst(batch.moves, MayNeedUndo); }

bool UndoBatch(const Batch& batch, JournalFile& journal, FileMover& mover, const UndoOutcomeSink& onRow,
               std::string& error) {
  // A line cut short stays a line of its own; what follows starts a new one, and tells that
  // the line is accounted for.
  std::string begin = batch.endsWithNewline ? "" : "\n";
  begin += UndoBeginLine(Now(), batch.endsWithNewline ? 0 : batch.cutLine);
  if (!journal.Append(begin, error) || !journal.Sync(error)) return false;
  BatchSummary summary = SummarizeBatch(batch);
  std::vector<const JournalMove*> moves = MovesToUndo(batch);
  std::vector<const MadeFileEntry*> files = MadeFilesToRemove(batch);
  std::vector<const MadeFolder*> folders = FoldersToRemove(batch);
  std::vector<const RewrittenFileEntry*> rewrites = RewritesToUndo(batch);
  for (size_t index = 0; index < rewrites.size(); ++index) {
    bool already = false;
    UndoOutcome row = RestoreRewritten(batch, *rewrites[index], already);
    if (!already) onRow(moves.size() + files.size() + folders.size() + index, row);
    if (!journal.Append(RewrittenFileRestoredLine(rewrites[index]->path, row.moved), error)) return false;
  }
  for (size_t index = 0; index < moves.size(); ++index) {
    Decision decision = Decide(*moves[index], mover);
    const UndoOutcome& row = decision.row;
    const char* reason = row.reason != nullptr ? row.reason : MoveErrorText(row.error);
    if (decision.report) onRow(index, row);
    if (!journal.Append(UndoneLine(moves[index]->number, row.moved, reason), error)) return false;
    summary.restored += row.moved;
  }
  for (size_t index = 0; index < files.size(); ++index) {
    bool gone = false;
    UndoOutcome row = RemoveMadeFile(batch, *files[index], gone);
    if (!gone) onRow(moves.size() + index, row);
    if (!journal.Append(MadeFileRemovedLine(files[index]->path, row.moved), error)) return false;
  }
  const size_t before = moves.size() + files.size();
  for (size_t index = 0; index < folders.size(); ++index) {
    FolderRemoval removal = RemoveEmptyFolder(BaseOf(batch, folders[index]->path), folders[index]->path);
    const bool gone = removal == FolderRemoval::kRemoved || removal == FolderRemoval::kGone;
    UndoOutcome row{folders[index]->path, "", gone, MoveOk, nullptr, true};
    row.reason = removal == FolderRemoval::kUnsafe ? kUndoTextFolderUnsafe
                 : gone                            ? kUndoTextFolderRemoved
                                                   : kUndoTextFolderKept;
    if (removal != FolderRemoval::kGone) onRow(before + index, row);
    if (!journal.Append(FolderRemovedLine(folders[index]->path, row.moved), error)) return false;
  }
  return journal.Append(UndoEndLine(Now(), summary), error) && journal.Sync(error);
}

}  // namespace quillory
