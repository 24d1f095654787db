#include "cli/run.h"

#include <cstdio>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/command_line_drop.h"
#include "cli/dialog_session.h"
#include "cli/files_from.h"
#include "cli/platform.h"
#include "cli/rows_output.h"
#include "cli/tags_output.h"
#include "ui/file_list.h"

namespace {

// Everything a command needs once the command line has been accepted.
struct Job {
  Arguments args;
  std::unique_ptr<Platform> platform;
  std::string engineFormat;
};

std::optional<int> AcceptJob(int argc, const char* const* argv, Job& job) {
  if (auto status = ParseArguments(argc, argv, job.args, std::cout, std::cerr)) return status;
  Arguments& args = job.args;
  if (!args.filesFrom.empty() && !ReadNameList(args.filesFrom, args.files)) {
    return Refuse(std::cerr, "cannot read the list of files '" + args.filesFrom + "'");
  }
  job.platform = MakePlatform(args.encoding);
  if (!job.platform) return Refuse(std::cerr, "unknown encoding '" + args.encoding + "'");
  // The format box counts the engine's characters, not the terminal's bytes.
  job.engineFormat = job.platform->codec->ToEngine(args.format);
  if (job.engineFormat.size() > kFormatTextSize - 1) {
    return Refuse(std::cerr, "the format has " + std::to_string(job.engineFormat.size()) +
                                 " characters; at most " + std::to_string(kFormatTextSize - 1));
  }
  return std::nullopt;
}

void Write(const std::string& out) {
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

ProgressLine MakeProgress(const Job& job) {
  return ProgressLine(IsStandardErrorTerminal() ? stderr : nullptr,
                      static_cast<int>(job.args.files.size()));
}

int RunTags(Job& job) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(FullNames(job.args.files), progress);
  AddDroppedFiles(drop, *job.platform->codec);
  std::string out;
  for (const SpcTag* tag = g_fileList; tag != nullptr; tag = tag->next) {
    if (job.args.json) {
      AppendTagsJson(*tag, out);
    } else {
      AppendTagsTable(*tag, *job.platform->codec, out);
    }
  }
  FreeFileList();
  Write(out);
  return 0;
}

int RunRows(Job& job) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop(FullNames(job.args.files), progress);
  DialogSession session(*job.platform, job.engineFormat);
  std::vector<Row> rows = session.DropAndPreview(drop);
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  std::string out;
  NameCodec& codec = *job.platform->codec;
  if (!renaming) {
    job.args.json ? AppendPreviewJson(rows, out) : AppendPreviewTable(rows, codec, out);
    Write(out);
    return 0;
  }
  session.Rename(rows);
  job.args.json ? AppendRenameJson(rows, out) : AppendRenameTable(rows, codec, out);
  Write(out);
  for (const Row& row : rows) {
    if (row.named && !row.moved) return 1;
  }
  return 0;
}

}  // namespace

int RunQuillory(int argc, const char* const* argv) {
  Job job;
  if (auto status = AcceptJob(argc, argv, job)) return *status;
  return job.args.command == Command::Tags ? RunTags(job) : RunRows(job);
}
