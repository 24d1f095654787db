#pragma once

#include <memory>
#include <string>
#include <vector>

#include "apps/cli/input/arguments.h"
#include "apps/cli/job.h"
#include "journal/rename_journal.h"
#include "system/platform.h"
#include "core/row.h"

// The journal of a rename batch, made before its files load (its file is created
// meanwhile): null when the batch is not to be journaled.
// Its moves are `mover`'s.
std::unique_ptr<RenameJournal> PrepareRenameJournal(const Arguments& args, FileMover& mover);

// Starts the journal before the batch's first move; `journal` becomes null when the batch
// moves nothing (its file is removed). False, with a message on standard error, when it
// cannot be started: then the batch must not move anything.
// The header tells the format, the encoding and the tidy options the names were made with.
bool StartRenameJournal(std::unique_ptr<RenameJournal>& journal, const Job& job,
                        const std::vector<Row>& rows);

// Writes what is left of the batch's journal; false (with a message) when it could not be.
bool FinishRenameJournal(RenameJournal& journal);
