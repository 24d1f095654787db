#pragma once

#include <functional>
#include <string>
#include <vector>

#include "system/journal_file.h"
#include "journal/journal_lines.h"
#include "core/ports.h"

namespace quillory {

inline constexpr char kUndoTextChanged[] = "not the file the rename moved";
inline constexpr char kUndoTextUnproven[] = "the journal cannot prove it moved";
inline constexpr char kUndoTextNotRenamed[] = "not a name a rename gives";
inline constexpr char kUndoTextFileRemoved[] = "made file removed";
inline constexpr char kUndoTextFileChanged[] = "made file kept: changed since";
inline constexpr char kUndoTextFileUnsafe[] = "made file kept: it or a folder above it is now a symlink or no file";
inline constexpr char kUndoTextPlaylistBack[] = "playlist written back";
inline constexpr char kUndoTextPlaylistChanged[] = "playlist kept: changed since the rename wrote it";
inline constexpr char kUndoTextPlaylistUnsafe[] = "playlist kept: it or a folder above it is now a symlink or no file";

// What became of one move taken back.
struct UndoOutcome {
  std::string current;  // the name the batch gave the file
  std::string old;      // the name it is to get back
  bool moved = false;
  MoveError error = MoveOk;
  const char* reason = nullptr;  // when not moved for a reason of its own, not the mover's
  bool folder = false;  // a folder the batch made: `current` is it, `moved` that it was removed
  bool made = false;    // a file the batch made: `current` is it, `moved` that it was removed
  bool rewritten = false;  // a playlist the batch rewrote: `current` is it, `moved` that it is back
};

// `index`: the move's place in MovesToUndo.
using UndoOutcomeSink = std::function<void(size_t index, const UndoOutcome&)>;

// Whether the batch holds a move that may still have to be taken back.
bool HasMovesToUndo(const Batch& batch);

// Those moves in the order an undo walks them, the last move first.
std::vector<const JournalMove*> MovesToUndo(const Batch& batch);

// The folders the batch made and an undo has not removed, the last made first: an undo
// removes them after its moves, those that are empty (their `index` follows the moves').
std::vector<const MadeFolder*> FoldersToRemove(const Batch& batch);

// The files the batch made and an undo has not removed, the last made first: an undo
// removes them after its moves and before the folders, those still as the batch wrote them
// (their `index` follows the moves').
std::vector<const MadeFileEntry*> MadeFilesToRemove(const Batch& batch);

// The playlists the batch rewrote and an undo has not written back, the last first: an
// undo writes them back first, those still as the batch wrote them, so that their moves
// find the files they moved (their `index` follows the folders').
std::vector<const RewrittenFileEntry*> RewritesToUndo(const Batch& batch);

// Walks the batch backwards, then removes the folders it made once they are empty and moves every file it moved (or may have, when it ended
// before telling) back to its old name through `mover`, when the file under the new name is
// the one the batch moved and bears a name the renaming gives (a stranger's journal must
// not move a file that is not one); tells `onRow` of each. Every move taken back, or left,
// is appended to `journal`, so that running it again resumes; its end tells what the batch
// has left. False, with `error`, when the
// journal cannot be written: then nothing more is moved. `onRow` hears of each as soon as
// it is done, so that an undo cut short has told what it did.
bool UndoBatch(const Batch& batch, JournalFile& journal, FileMover& mover, const UndoOutcomeSink& onRow,
               std::string& error);

}  // namespace quillory
