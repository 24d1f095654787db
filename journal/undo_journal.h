#pragma once

#include <functional>
#include <string>

#include "journal/journal_lines.h"
#include "journal/undo_batch.h"
#include "system/journal_file.h"

namespace quillory {

enum class UndoRun {
  kDone,
  kNotOpened,  // the journal could not be opened for writing: nothing was moved
  kCutShort,   // the journal could not be written any more: nothing was moved after that
};

// Takes back `batch`, as read from the journal at `path`, through `mover`: the journal is
// opened for appending and locked (then `started` is told, before any move), then walked as
// UndoBatch walks it. The command line's undo and the windows' are this one. A batch still
// running is not opened: kNotOpened, `error` saying so.
UndoRun UndoJournalAt(const std::string& path, const Batch& batch, FileMover& mover,
                      const UndoOutcomeSink& onRow, std::string& error,
                      const std::function<void()>& started = {});

// The same through `journal`, opened and locked already by the reader of `batch`
// (ReadNamedBatch, FindBatchToUndo), so that nothing could append to it in between.
UndoRun UndoJournal(JournalFile& journal, const Batch& batch, FileMover& mover, const UndoOutcomeSink& onRow,
                    std::string& error, const std::function<void()>& started = {});

}  // namespace quillory
