#include <iostream>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/commands.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "core/file_entry.h"
#include "core/file_list_view.h"

int RunTags(Job& job, Report& report) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(FileListEntries(), std::cerr);
  ChosenEncodings encodings = ChooseEncodings(job);
  std::size_t index = 0;
  for (const SpcTag& tag : FileListEntries()) {
    report.Tags({tag, FileSystemNameOf(tag), *encodings.codePages[index], encodings.names[index], job.args.bytes});
    ++index;
  }
  return job.inputFailed || unopened;
}
