#pragma once

#include <string>
#include <vector>

#include "journal/rename_journal.h"
#include "tidy/tidy_options.h"

namespace quillory {

// The journal of a batch, opened for every face by batch/: the journal wraps the mover the
// renaming is given, the renaming knows nothing of it.

// How a batch's names were made, as its header tells it.
struct BatchNaming {
  std::string engineFormat;
  std::string encoding;  // empty: the platform's default
  TidyOptions tidy{};
  // The windows': the batch is told by the files' common folder, not the folder the
  // program was started in (its install folder, say), so that history shows where it was.
  bool atFilesFolder = false;
};

// Gives `journal` its plan and writes the batch's header and first intents in `folder`
// (none named: `error` becomes `folderError`); false, with the system's reason in `error`,
// when it cannot: then nothing may move. `madeBases` join the header's bases: the files
// made below them are the batch's.
bool OpenBatch(RenameJournal& journal, std::vector<PlannedMove> plan, const std::string& folder,
               const std::string& folderError, const BatchNaming& naming, std::string& error,
               const std::vector<std::string>& madeBases = {});

}  // namespace quillory
