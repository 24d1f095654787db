#pragma once

#include "apps/cli/job.h"
#include "apps/cli/output/report.h"

// Each command's run: its report goes to `report`, its messages to standard error; each
// returns the exit status. `moved` counts the files a command moved (or moved back), for
// the message of a report that could not be written.
int RunTags(Job& job, Report& report);
int RunPreviewOrRename(Job& job, Report& report, int& moved);
int RunUndo(const Arguments& args, Report& report, int& moved);
int RunHistory(const Arguments& args, Report& report);
