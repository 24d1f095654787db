#pragma once

#include <string>
#include <vector>

#include "journal/rename_journal.h"
#include "tidy/tidy_options.h"

namespace quillory {

// The header of a batch about to make `plan`'s moves: now, the working folder, every folder
// the files lie in, and how their names were made.
BatchHeader MakeBatchHeader(const std::vector<PlannedMove>& plan, const std::string& engineFormat,
                            const std::string& encoding);

// The deepest folder that holds every one of `folders` (each with its closing separator),
// without its closing separator unless it is a root ("/", "C:\").
std::string CommonFolderOf(const std::vector<std::string>& folders);

// How the names were tidied around the format, into `header`.
void RecordTidyOptions(const TidyOptions& options, BatchHeader& header);

}  // namespace quillory
