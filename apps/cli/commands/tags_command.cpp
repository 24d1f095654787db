/*
 * Loads the files named on the command line into the shared file list, chooses a code page for
 * each and reports their tags. Loading must come first, because ChooseEncodings and the loop in
 * RunTags both read that list, and their positions must agree.
 */
#include "apps/cli/commands/tags_command.h"

#include <iostream>
#include <vector>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/chosen_encodings.h"
#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/job.h"
#include "apps/cli/output/report.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/input/input_errors.h"
#include "core/file_entry.h"
#include "core/file_list_view.h"

namespace quillory {

namespace {

void AddTagsOptions(CLI::App& command, Arguments& args) {
  AddFileOptions(command, args);
  AddEncodingOption(command, args);
  // get_option throws when the option is unknown, so --json must already have been added to the
  // command.
  command.add_flag("--bytes", args.own.Of<TagsOptions>().bytes, "With --json: each text field's bytes in hex, under \"bytes\"")
      ->needs(command.get_option("--json"));
}

int RunTags(Job& job, Report& report, int&) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(std::move(job.fullNames), progress);
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(FileListEntries(), std::cerr);
  ChosenEncodings encodings = ChooseEncodings(job);
  std::vector<ShownTags> records;
  for (const SpcTag& tag : FileListEntries()) {
    // Taken before the push, so the first tag gets index 0 and meets the first encoding.
    const std::size_t index = records.size();
    records.push_back({tag, FileSystemNameOf(tag), *encodings.codePages[index], encodings.names[index], job.args.own.Of<TagsOptions>().bytes});
  }
  report.Tags(records);
  // Becomes 1 when either holds, even though the tags were reported.
  return job.inputFailed || unopened;
}

}  // namespace

constinit const quillory::CommandEntry kTagsCommand{
    .name = "tags", .help = "Print the tag record of every file", .addOptions = AddTagsOptions,
    .accept = AcceptFiles, .run = RunTags};

}  // namespace quillory
