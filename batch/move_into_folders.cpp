#include "batch/batch.h"
#include "batch/clash_skip.h"
#include "batch/row_folders.h"
#include "core/status_texts.h"
#include "system/path.h"

namespace quillory {

void RemoveFoldersMade(Row& row) {
  if (row.foldered->folders.empty()) return;
  RowFolders& foldered = row.foldered.Edit();
  for (auto folder = foldered.folders.rbegin(); folder != foldered.folders.rend(); ++folder) {
    RemoveEmptyFolder(foldered.base, *folder);
  }
  foldered.folders.clear();
}

bool WalkRowFolders(Row& row, RenameJournal* journal, FolderWalk& walk) {
  for (size_t e = 0; e + 1 < row.foldered->elements.size(); ++e) {
    bool asked = false;
    FolderWalk::Step step = walk.Enter(row.foldered->elements[e], [&](const std::string& folder) {
      asked = true;
      return journal == nullptr || journal->RecordFolder(folder);
    });
    if (step == FolderWalk::kMade) row.foldered.Edit().folders.push_back(walk.Path());
    if (step == FolderWalk::kEntered && asked && journal != nullptr) journal->RecordFolderExisted(walk.Path());
    if (step == FolderWalk::kUnsafe || step == FolderWalk::kFailed) {
      if (step == FolderWalk::kUnsafe) row.reason = kMoveTextFolderUnsafe;
      if (step == FolderWalk::kFailed) row.error = walk.Failure();  // the system's reason
      RemoveFoldersMade(row);
      return false;
    }
  }
  return true;
}

namespace {

// The row's folders walked from its base (made where missing, each journaled before it is
// made), then its file moved into the last of them, checked there.
void MoveRowIntoFolders(Row& row, RenameJournal* journal, WalkMover& walkMover, FileMover& mover) {
  FolderWalk walk(row.foldered->base);
  row.error = MoveFailed;
  if (!walk.IsOpen()) {
    row.error = walk.Failure();
    return;
  }
  if (!walk.SharesFileSystem(row.file.c_str())) {
    row.error = IdentityOf(row.file).known ? MoveOtherFileSystem : MoveSourceMissing;
    return;
  }
  if (!WalkRowFolders(row, journal, walk)) return;
  walkMover.Use(&walk);
  row.error = mover.MoveUnchanged(row.file.c_str(), row.newFile.c_str(), row.read);
  walkMover.Use(nullptr);
  if (row.error == MoveOk) {
    row.outcome = RowOutcome::kMoved;
  } else {
    RemoveFoldersMade(row);
  }
}

}  // namespace

void MoveIntoFolders(std::vector<Row>& rows, RenameJournal* journal, WalkMover& walkMover, FileMover& mover,
                     ClashRule rule, BatchObserver* observer) {
  for (size_t i = 0; i < rows.size(); ++i) {
    // A file the batch makes (a playlist) is made once the moves are done, not moved; a set's
    // member was made before them (MakeFromSets).
    if (rows[i].named && !rows[i].made && !rows[i].fromSet) MoveRowIntoFolders(rows[i], journal, walkMover, mover);
    MarkSkipped(rows[i], rule);
    if (observer != nullptr) observer->RowDone(i, rows[i]);
  }
}

}  // namespace quillory
