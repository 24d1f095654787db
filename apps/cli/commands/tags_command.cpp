/*
 * Loads the dropped files into the global file list, then reports each entry's tag in list order,
 * either as loaded or as a tidied copy with its encoding. Failed or unopened input makes the exit
 * status 1 without stopping the report.
 */
#include <iostream>
#include <memory>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/commands.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "core/file_list_view.h"

int RunTags(Job& job, Report& report) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(FileListEntries(), std::cerr);
  // Must follow the loading: the index below relies on one element per entry.
  std::vector<const char*> encodings = ChosenEncodings(job);
  std::size_t index = 0;
  for (const SpcTag& tag : FileListEntries()) {
    const char* encoding = encodings[index++];
    if (encoding == nullptr) {
      report.Tags(tag, *job.platform->codec);
      continue;
    }
    // The texts as they read in the code page chosen, in the engine's.
    auto texts = std::make_unique<SpcTag>(tag);
    // Works on the copy, so the listed entry keeps its texts.
    job.names->TidyTexts(*texts);
    report.Tags(*texts, *job.platform->codec, encoding);
  }
  return job.inputFailed || unopened;
}
