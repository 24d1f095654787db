#include "journal/undo_journal.h"

#include "system/journal_file.h"

UndoRun UndoJournalAt(const std::string& path, const Batch& batch, FileMover& mover,
                      const UndoRowSink& onRow, std::string& error,
                      const std::function<void()>& started) {
  JournalFile journal;
  if (!journal.OpenForAppend(path, error)) return UndoRun::kNotOpened;
  if (started) started();
  bool written = UndoBatch(batch, journal, mover, onRow, error);
  mover.EndBatch();  // the undo is a batch of moves of its own
  return written ? UndoRun::kDone : UndoRun::kCutShort;
}
