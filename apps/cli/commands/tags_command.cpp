#include <iostream>

#include "apps/cli/commands/commands.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "core/file_list_view.h"

int RunTags(Job& job, Report& report) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(FileListEntries(), std::cerr);
  for (const SpcTag& tag : FileListEntries()) report.Tags(tag, *job.platform->codec);
  FreeFileList();
  return job.inputFailed || unopened;
}
