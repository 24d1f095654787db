#include "journal/undo_journal.h"

#include "system/journal_file.h"

UndoRun UndoJournalAt(const std::string& path, const Batch& batch, FileMover& mover,
                      const UndoRowSink& onRow, std::string& error,
                      const std::function<void()>& started) {
  JournalFile journal;
  if (!journal.OpenForAppend(path, error)) return UndoRun::kNotOpened;
  if (started) started();
  return UndoBatch(batch, journal, mover, onRow, error) ? UndoRun::kDone : UndoRun::kCutShort;
}
