#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "core/row.h"
#include "journal/rename_journal.h"
#include "tidy/tidy_options.h"

// The journal of a batch from the rows a face shows, for the command line and the windows
// alike; the journal wraps the mover the renaming is given, the renaming knows nothing of it.

// Every row that holds a name, in the order the renaming moves them; a row whose new name
// is its own moves nothing and is left out (a batch of such rows leaves no journal).
std::vector<PlannedMove> PlanOfRows(const std::vector<Row>& rows);

// The same from a dialog's list, whose rows pair with g_fileList's entries in order, as the
// Rename command reads them.
std::vector<PlannedMove> PlanOfTable(NameTable& table, NameCodec& codec);

// How a batch's names were made, as its header tells it.
struct BatchNaming {
  std::string engineFormat;
  std::string encoding;  // empty: the platform's default
  TidyOptions tidy{};
};

// Gives `journal` its plan and writes the batch's header and first intents in `folder`
// (none named: `error` becomes `folderError`); false, with the system's reason in `error`,
// when it cannot: then nothing may move.
bool OpenBatch(RenameJournal& journal, std::vector<PlannedMove> plan, const std::string& folder,
               const std::string& folderError, const BatchNaming& naming, std::string& error);

// The journaling mover around `mover` for one Rename command of a dialog, opened before
// any move. Null when no row holds a name (nothing will move: `error` stays empty), or when
// the journal cannot be written (`error` says why, with the folder).
std::unique_ptr<RenameJournal> OpenDialogJournal(FileMover& mover, NameTable& table,
                                                 NameCodec& codec, const BatchNaming& naming,
                                                 std::string& error);
