/*
 * Runs UndoBatch on a journal, opening and locking it first where the caller has not, and turns
 * the result into an UndoRun.
 */
#include "journal/undo_journal.h"

namespace quillory {

UndoRun UndoJournalAt(const std::string& path, const Batch& batch, FileMover& mover,
                      const UndoOutcomeSink& onRow, std::string& error,
                      const std::function<void()>& started) {
  JournalFile journal;
  if (!journal.OpenForAppend(path, error)) return UndoRun::kNotOpened;
  // Tried before `started` is told, so a busy journal ends the call with no move made.
  if (journal.TryLock(error) == JournalFile::kBusy) {
    error = "still renaming: wait for it to end";
    return UndoRun::kNotOpened;
  }
  return UndoJournal(journal, batch, mover, onRow, error, started);
}

UndoRun UndoJournal(JournalFile& journal, const Batch& batch, FileMover& mover, const UndoOutcomeSink& onRow,
                    std::string& error, const std::function<void()>& started) {
  if (started) started();
  bool written = UndoBatch(batch, journal, mover, onRow, error);
  // Reached also when the journal failed midway, since moves may have been made by then.
  mover.EndBatch();  // the undo is a batch of moves of its own
  return written ? UndoRun::kDone : UndoRun::kCutShort;
}

}  // namespace quillory
