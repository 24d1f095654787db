#include "apps/cli/run.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <string>
#include <thread>

#include "apps/cli/input/arguments.h"
#include "core/clashes.h"
#include "apps/cli/input/command_line_drop.h"
#include "apps/cli/dialog_session.h"
#include "apps/cli/input/files_from.h"
#include "apps/cli/input/input_errors.h"
#include "apps/cli/output/move_progress.h"
#include "apps/cli/commands/journal_commands.h"
#include "apps/cli/output/output.h"
#include "system/platform.h"
#include "apps/cli/output/rename_summary.h"
#include "apps/cli/output/terminal_text.h"
#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/tags_output.h"
#include "format/format_new_name.h"
#include "system/folder_files.h"
#include "core/file_list.h"
#include "core/thread_team.h"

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

ListSeparator ListOf(const Arguments& args) {
  return args.nullSeparated ? ListSeparator::Nul : ListSeparator::Line;
}

std::optional<int> AcceptJob(int argc, const char* const* argv, Job& job, Output& output) {
  std::ostringstream help;  // --help and --version: standard output, checked like the rest
  auto status = ParseArguments(argc, argv, job.args, help, std::cerr);
  output.text = help.str();
  if (status) return status;
  Arguments& args = job.args;
  std::string refusal;
  job.platform = MakePlatform(args.encoding, refusal);
  if (!job.platform) return Refuse(std::cerr, refusal, args.commandName);
  if (auto status = AcceptFormat(job)) return status;
  std::string reason;
  std::vector<std::string> listed;
  if (!args.filesFrom.empty() && !ReadNameList(args.filesFrom, ListOf(args), listed, reason)) {
    return Refuse(std::cerr, "cannot read the list of files '" + args.filesFrom + "': " + reason,
                  args.commandName);
  }
  // A folder named on the command line stands for its files; a list's paths are taken as
  // they are, which spares a large list a look at every path before it is read.
  std::vector<FolderError> folderErrors;
  job.fullNames = ExpandFolders(FullNames(std::move(args.files)), args.recursive, folderErrors);
  args.files = {};  // the names typed are no longer needed
  if (job.fullNames.empty()) {
    job.fullNames = FullNames(std::move(listed));
  } else {
    for (std::string& name : FullNames(std::move(listed))) job.fullNames.push_back(std::move(name));
  }
  job.inputFailed = ReportUnreadFolders(folderErrors, std::cerr);
  return std::nullopt;
}

ProgressLine MakeProgress(const Job& job) {
  return ProgressLine(IsStandardErrorTerminal() ? stderr : nullptr,
                      static_cast<int>(job.fullNames.size()));
}

// The threads --jobs asks for, held to what the load takes.
int Workers(const Job& job) {
  return job.args.jobs > 0 ? std::min(job.args.jobs, kMaxLoadWorkers) : DefaultLoadWorkers();
}

LoadOptions MakeLoadOptions(const Job& job, ProgressLine& progress) {
  return {.workers = Workers(job), .progress = &progress};
}

CommandLineDrop MakeDrop(Job& job, ProgressLine& progress) {
  return CommandLineDrop(std::move(job.fullNames), progress);
}

// The lines of a batch of rows are made side by side, a piece of rows by each thread, and
// sent in the rows' order; a batch's text stays near 300 KB.
void PrintPreviewJson(const std::vector<Row>& rows, int workers, Output& output) {
  constexpr std::size_t kRowsAPiece = 32;
  constexpr std::size_t kPiecesABatch = 32;
  std::vector<std::string> pieces(kPiecesABatch);
  ThreadTeam team(workers, (rows.size() + kRowsAPiece - 1) / kRowsAPiece);
  for (std::size_t first = 0; first < rows.size(); first += kRowsAPiece * kPiecesABatch) {
    std::size_t count = std::min(kPiecesABatch, (rows.size() - first + kRowsAPiece - 1) / kRowsAPiece);
    team.Run(count, [&](std::size_t piece) {
      std::size_t begin = first + piece * kRowsAPiece;
      std::size_t end = std::min(rows.size(), begin + kRowsAPiece);
      pieces[piece].clear();
      for (std::size_t i = begin; i < end; ++i) AppendPreviewJson(rows[i], pieces[piece]);
    });
    for (std::size_t piece = 0; piece < count; ++piece) {
      output.text += pieces[piece];
      output.Send();
    }
  }
}

void PrintPreview(const std::vector<Row>& rows, const Job& job, Output& output) {
  if (job.args.json) {
    PrintPreviewJson(rows, Workers(job), output);
  } else {
    AppendPreviewTable(rows, *job.platform->codec, output.text);
  }
}

// Every row goes out as soon as its move is done: an interrupted run leaves its record.
void RenameAndPrint(DialogSession& session, std::vector<Row>& rows, FileMover& mover, bool json,
                    NameCodec& codec, Output& output) {
  RenameTable table(json ? std::vector<Row>{} : rows, codec);
  table.AppendHeading(output.text);
  session.Rename(rows, mover, [&](size_t index) {
    if (json) {
      AppendRenameJson(rows[index], output.text);
    } else {
      table.AppendRow(index, rows[index], output.text);
    }
    output.Send(true);
  });
}

int RunTags(Job& job, Output& output) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop = MakeDrop(job, progress);
  AddDroppedFiles(drop, *job.platform->codec, MakeLoadOptions(job, progress));
  bool unopened = ReportUnopened(g_fileList, std::cerr);
  for (const SpcTag* tag = g_fileList; tag != nullptr; tag = tag->next) {
    if (job.args.json) {
      AppendTagsJson(*tag, output.text);
    } else {
      AppendTagsTable(*tag, *job.platform->codec, output.text);
    }
    output.Send();
  }
  FreeFileList();
  return job.inputFailed || unopened;
}

// Marks the rows that clash, numbers them apart when asked (in the table too, for the
// Rename command), and says so on standard error.
void SettleClashes(std::vector<Row>& rows, const Job& job, DialogSession* session) {
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity, Workers(job)};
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

int RunRows(Job& job, Output& output, int& moved) {
  ProgressLine progress = MakeProgress(job);
  CommandLineDrop drop = MakeDrop(job, progress);
  DialogSession session(*job.platform, job.engineFormat, MakeLoadOptions(job, progress));
  bool renaming = job.args.command == Command::Rename && !job.args.dryRun;
  auto journal = renaming ? PrepareRenameJournal(job.args, *job.platform) : nullptr;
  std::vector<Row> rows = session.DropAndPreview(drop, renaming);
  bool unopened = ReportUnopened(rows, std::cerr);
  SettleClashes(rows, job, renaming ? &session : nullptr);
  if (!renaming) {
    PrintPreview(rows, job, output);
    return job.inputFailed || unopened;
  }
  if (!StartRenameJournal(journal, job.args, rows, job.engineFormat)) return 1;
  // On a terminal that the rows do not reach, the moves are counted as they go.
  ProgressLine moves(IsStandardErrorTerminal() && !IsStandardOutputTerminal() ? stderr : nullptr, 0);
  int named = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.named; }));
  MoveProgress counted(journal ? *journal : *job.platform->mover, moves, named);
  RenameAndPrint(session, rows, counted, job.args.json, *job.platform->codec, output);
  moves.Erase();
  bool journalKept = !journal || FinishRenameJournal(*journal);
  std::cerr << RenameSummary(rows);
  moved = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.moved; }));
  bool unmoved = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.named && !row.moved; });
  return job.inputFailed || unopened || unmoved || !journalKept;
}

// The report is lost, not the work: a renaming or an undo says what it did all the same.
// `moved` is null for a command that moves nothing.
int ReportLostOutput(const Output& output, const int* moved, const char* how) {
  std::cerr << "quillory: cannot write the output: " << std::strerror(output.Error());
  if (moved != nullptr) {
    std::cerr << "; " << (*moved == 0 ? "no" : std::to_string(*moved)) << (*moved == 1 ? " file was" : " files were")
              << " moved" << how;
  }
  std::cerr << '\n';
  return 1;
}

int Run(int argc, const char* const* argv) {
  GuardStandardStreams();
  Output output(stdout);
  Job job;
  std::optional<int> status = AcceptJob(argc, argv, job, output);
  int moved = 0;
  const bool ran = !status;
  if (ran) {
    switch (job.args.command) {
      case Command::Tags: status = RunTags(job, output); break;
      case Command::Undo: status = RunUndo(job.args, output, moved); break;
      case Command::History: status = RunHistory(job.args, output); break;
      default: status = RunRows(job, output, moved);
    }
  }
  const Command command = job.args.command;
  bool renamed = ran && command == Command::Rename && !job.args.dryRun;
  bool undone = ran && command == Command::Undo;
  if (!output.Close()) {
    return ReportLostOutput(output, renamed || undone ? &moved : nullptr, undone ? " back" : "");
  }
  return *status;
}

}  // namespace

namespace {

// Called by every allocation that fails, on any thread and also where the core asks
// without throwing: a load that went on would drop the file or read it half, and a throw
// through a worker thread or a destructor aborts. Nothing here allocates.
[[noreturn]] void OutOfMemory() {
  static std::atomic_flag told = ATOMIC_FLAG_INIT;
  if (told.test_and_set()) {
    for (;;) std::this_thread::yield();  // another thread is saying it and ending the process
  }
  std::fputs("quillory: out of memory\n", stderr);
  std::_Exit(2);
}

}  // namespace

// Memory can run out anywhere (a list of millions of paths, say): a message, never an abort.
int RunQuillory(int argc, const char* const* argv) {
  std::set_new_handler(OutOfMemory);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << "quillory: out of memory\n";
    return 2;
  }
}
