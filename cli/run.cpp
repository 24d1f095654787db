#include "cli/run.h"

#include <algorithm>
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

constexpr size_t kOutputBlock = 1 << 20;

// Standard output in large blocks: `out` is written once it holds a block, or when forced.
void Write(std::string& out, bool force = true) {
  if (!force && out.size() < kOutputBlock) return;
  std::fwrite(out.data(), 1, out.size(), stdout);
  out.clear();
  if (force) std::fflush(stdout);
}

ProgressLine MakeProgress(const Job& job) {
  return ProgressLine(IsStandardErrorTerminal() ? stderr : nullptr,
                      static_cast<int>(job.args.files.size()));
}

// The drop of the command line's files; the names typed are no longer needed after it.
CommandLineDrop MakeDrop(Job& job, ProgressLine& progress) {
  CommandLineDrop drop(FullNames(job.args.files), progress);
  job.args.files = {};
  return drop;
}

void PrintRows(const std::vector<Row>& rows, bool json, bool renamed, NameCodec& codec) {
  std::string out;
  if (!json) {
    renamed ? AppendRenameTable(rows, codec, out) : AppendPreviewTable(rows, codec, out);
  } else {
    for (const Row& row : rows) {
      renamed ? AppendRenameJson(row, out) : AppendPreviewJson(row, out);
      Write(out, false);
    }
  }
  Write(out);
}

int RunTags(Job& job) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop = MakeDrop(job, progress);
  AddDroppedFiles(drop, *job.platform->codec);
  std::string out;
  for (const SpcTag* tag = g_fileList; tag != nullptr; tag = tag->next) {
    if (job.args.json) {
      AppendTagsJson(*tag, out);
    } else {
      AppendTagsTable(*tag, *job.platform->codec, out);
    }
    Write(out, false);
  }
  FreeFileList();
  Write(out);
  return 0;
}

int RunRows(Job& job) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop = MakeDrop(job, progress);
  DialogSession session(*job.platform, job.engineFormat);
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  std::vector<Row> rows = session.DropAndPreview(drop, renaming);
  if (renaming) session.Rename(rows);
  PrintRows(rows, job.args.json, renaming, *job.platform->codec);
  return renaming && std::any_of(rows.begin(), rows.end(),
                                 [](const Row& row) { return row.named && !row.moved; });
}

}  // namespace

int RunQuillory(int argc, const char* const* argv) {
  Job job;
  if (auto status = AcceptJob(argc, argv, job)) return *status;
  return job.args.command == Command::Tags ? RunTags(job) : RunRows(job);
}
