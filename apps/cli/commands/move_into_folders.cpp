/*
 * Walks a row's folders from its base, makes the missing ones and moves the file into place. The
 * outcome is left in the row; its list of folders made is emptied again when a step or the move
 * fails.
 */
#include "apps/cli/commands/move_into_folders.h"

#include "core/status_texts.h"
#include "journal/rename_journal.h"
#include "system/file_identity.h"
#include "system/folder_walk.h"

namespace {

// Undoes what a row's walk made when its move did not happen: deepest first.
void RemoveFoldersMade(Row& row) {
  for (auto folder = row.folders.rbegin(); folder != row.folders.rend(); ++folder) RemoveEmptyFolder(row.base, *folder);
  row.folders.clear();
}

}  // namespace

void MoveIntoFolders(Row& row, RenameJournal* journal, WalkMover& walkMover, FileMover& mover) {
  FolderWalk walk(row.base);
  // Preset so that the early returns below already carry a failure.
  row.error = MoveFailed;
  if (!walk.IsOpen()) return;
  if (!walk.SharesFileSystem(row.file.c_str())) {
    row.error = IdentityOf(row.file).known ? MoveOtherFileSystem : MoveSourceMissing;
    return;
  }
  // Stops before the last element: of 3 elements, 2 are entered. Writing e + 1 keeps an empty list
  // from wrapping below zero.
  for (size_t e = 0; e + 1 < row.elements.size(); ++e) {
    bool asked = false;
    FolderWalk::Step step = walk.Enter(row.elements[e], [&](const std::string& folder) {
      asked = true;
      return journal == nullptr || journal->RecordFolder(folder);
    });
    if (step == FolderWalk::kMade) row.folders.push_back(walk.Path());
    // The folder was recorded as about to be made but turned out to exist, so the journal is told.
    if (step == FolderWalk::kEntered && asked && journal != nullptr) journal->RecordFolderExisted(walk.Path());
    if (step == FolderWalk::kUnsafe || step == FolderWalk::kFailed) {
      if (step == FolderWalk::kUnsafe) row.reason = kMoveTextFolderUnsafe;
      RemoveFoldersMade(row);
      return;
    }
  }
  // `walk` is local, so the mover must let go of it before this function returns.
  walkMover.Use(&walk);
  row.error = mover.MoveUnchanged(row.file.c_str(), row.newFile.c_str(), row.read);
  walkMover.Use(nullptr);
  row.moved = row.error == MoveOk;
  if (!row.moved) RemoveFoldersMade(row);
}
