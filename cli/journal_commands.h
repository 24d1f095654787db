#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/journal/rename_journal.h"
#include "cli/output.h"
#include "cli/platform.h"
#include "cli/row.h"

// The journal of a rename batch, started before its first move: null when the batch moves
// nothing or is not to be journaled. When it cannot be started `stop` is set, a message is
// on standard error, and the batch must not move anything.
std::unique_ptr<RenameJournal> StartRenameJournal(const Arguments& args, const std::vector<Row>& rows,
                                                  Platform& platform, const std::string& engineFormat,
                                                  bool& stop);

// Writes what is left of the batch's journal; false (with a message) when it could not be.
bool FinishRenameJournal(RenameJournal& journal);

// Both leave their report in `output`, whose final close tells whether it got out;
// `restored` counts the files undo moved back.
int RunUndo(const Arguments& args, Output& output, int& restored);
int RunHistory(const Arguments& args, Output& output);
