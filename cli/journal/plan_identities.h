#pragma once

#include <string>
#include <vector>

#include "cli/journal/journal_file.h"

// The identity of every file of `paths`, in their order, read by `workers` threads (1: on
// the caller's thread): a stat a file is most of what journaling a batch costs. Each
// identity is written by one worker, and nothing else is shared.
std::vector<FileIdentity> IdentitiesOf(const std::vector<const std::string*>& paths, int workers);
