#pragma once

#include <string>
#include <vector>

#include "journal/rename_journal.h"

// The header of a batch about to make `plan`'s moves: now, the working folder, every folder
// the files lie in, and how their names were made.
BatchHeader MakeBatchHeader(const std::vector<PlannedMove>& plan, const std::string& engineFormat,
                            const std::string& encoding);
