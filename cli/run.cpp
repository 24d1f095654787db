#include "cli/run.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/clashes.h"
#include "cli/command_line_drop.h"
#include "cli/dialog_session.h"
#include "cli/files_from.h"
#include "cli/input_errors.h"
#include "cli/move_progress.h"
#include "cli/journal_commands.h"
#include "cli/platform.h"
#include "cli/rename_summary.h"
#include "cli/terminal_text.h"
#include "cli/rows_output.h"
#include "cli/tags_output.h"
#include "format/format_new_name.h"
#include "platform/folder_files.h"
#include "ui/file_list.h"

namespace {

// Everything a command needs once the command line has been accepted.
struct Job {
  Arguments args;
  std::unique_ptr<Platform> platform;
  std::string engineFormat;
  std::vector<std::string> fullNames;  // the drop, folders expanded
  bool inputFailed = false;            // a named file or folder could not be read
};

// The format box counts the engine's characters, not the terminal's bytes. A format with no
// field code would give every file the same name, or none.
std::optional<int> AcceptFormat(Job& job) {
  job.engineFormat = job.platform->codec->ToEngine(job.args.format);
  const std::string& command = job.args.commandName;
  if (job.engineFormat.size() > kFormatTextSize - 1) {
    return Refuse(std::cerr, "the format has " + std::to_string(job.engineFormat.size()) +
                                 " characters; at most " + std::to_string(kFormatTextSize - 1),
                  command);
  }
  if (job.args.command != Command::Tags && !HoldsFieldCode(job.engineFormat.c_str())) {
    return Refuse(std::cerr, "the format '" + TerminalName(job.args.format) + "' holds no field code such as %2", command);
  }
  return std::nullopt;
}

std::optional<int> AcceptJob(int argc, const char* const* argv, Job& job) {
  if (auto status = ParseArguments(argc, argv, job.args, std::cout, std::cerr)) return status;
  Arguments& args = job.args;
  std::string refusal;
  job.platform = MakePlatform(args.encoding, refusal);
  if (!job.platform) return Refuse(std::cerr, refusal, args.commandName);
  if (auto status = AcceptFormat(job)) return status;
  std::string reason;
  std::vector<std::string> listed;
  if (!args.filesFrom.empty() && !ReadNameList(args.filesFrom, listed, reason)) {
    return Refuse(std::cerr, "cannot read the list of files '" + args.filesFrom + "': " + reason,
                  args.commandName);
  }
  // A folder named on the command line stands for its files; a list's paths are taken as
  // they are, which spares a large list a look at every path before it is read.
  std::vector<FolderError> folderErrors;
  job.fullNames = ExpandFolders(FullNames(args.files), args.recursive, folderErrors);
  for (std::string& name : FullNames(listed)) job.fullNames.push_back(std::move(name));
  args.files = {};  // the names typed are no longer needed
  job.inputFailed = ReportUnreadFolders(folderErrors, std::cerr);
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
                      static_cast<int>(job.fullNames.size()));
}

LoadOptions MakeLoadOptions(const Job& job, ProgressLine& progress) {
  LoadOptions load{.progress = &progress};
  if (job.args.jobs > 0) load.workers = job.args.jobs;
  return load;
}

CommandLineDrop MakeDrop(Job& job, ProgressLine& progress) {
  return CommandLineDrop(std::move(job.fullNames), progress);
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
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(g_fileList, std::cerr);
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
  return job.inputFailed || unopened;
}

// Marks the rows that clash, numbers them apart when asked (in the table too, for the
// Rename command), and says so on standard error.
void SettleClashes(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile};
  int marked = MarkClashes(rows, rules);
  if (marked == 0) return;
  if (job.args.onConflict == OnConflict::Skip) {
    std::cerr << "quillory: " << marked << (marked == 1 ? " row wants" : " rows want")
              << " a new name that another row or an existing file has; the first row wins"
                 " (--on-conflict suffix numbers the others)\n";
    return;
  }
  std::vector<size_t> changed = SuffixClashes(rows, rules, *job.platform->codec);
  for (size_t row : changed) {
    if (session != nullptr) session->SetNewName(row, rows[row].renamed);
  }
  long numbered = std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.suffixed; });
  std::cerr << "quillory: " << numbered << (numbered == 1 ? " row was" : " rows were")
            << " numbered apart from another row or an existing file\n";
}

int RunRows(Job& job) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop = MakeDrop(job, progress);
  DialogSession session(*job.platform, job.engineFormat, MakeLoadOptions(job, progress));
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  std::vector<Row> rows = session.DropAndPreview(drop, renaming);
  bool unopened = ReportUnopened(g_fileList, std::cerr);
  SettleClashes(rows, job, renaming ? &session : nullptr);
  bool journalKept = true;
  if (renaming) {
    bool stop = false;
    auto journal = StartRenameJournal(job.args, rows, *job.platform, job.engineFormat, stop);
    if (stop) return 1;
    // On a terminal that the rows do not reach, the moves are counted as they go.
    ProgressLine moves(IsStandardErrorTerminal() && !IsStandardOutputTerminal() ? stderr : nullptr, 0);
    int named = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.named; }));
    MoveProgress counted(journal ? *journal : *job.platform->mover, moves, named);
    session.Rename(rows, counted);
    moves.Erase();
    if (journal) journalKept = FinishRenameJournal(*journal);
  }
  PrintRows(rows, job.args.json, renaming, *job.platform->codec);
  if (renaming) std::cerr << RenameSummary(rows);
  bool unmoved = renaming && std::any_of(rows.begin(), rows.end(),
                                         [](const Row& row) { return row.named && !row.moved; });
  return job.inputFailed || unopened || unmoved || !journalKept;
}

}  // namespace

int RunQuillory(int argc, const char* const* argv) {
  Job job;
  if (auto status = AcceptJob(argc, argv, job)) return *status;
  switch (job.args.command) {
    case Command::Tags: return RunTags(job);
    case Command::Undo: return RunUndo(job.args);
    case Command::History: return RunHistory(job.args);
    default: return RunRows(job);
  }
}
