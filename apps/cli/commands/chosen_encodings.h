#pragma once

#include <vector>

#include "apps/cli/job.h"

// Under --encoding auto, the code page each entry's tag is read in, in the file list's order
// (null for a file that is no SPC, and for every file under another --encoding). A file whose
// bytes fit no code page is said on standard error.
std::vector<const char*> ChosenEncodings(const Job& job);
