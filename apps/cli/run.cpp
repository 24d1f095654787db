#include "apps/cli/run.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <thread>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/job.h"
#include "apps/cli/output/report.h"
#include "apps/cli/output/say.h"
#include "system/journal_file.h"
#include "core/file_list.h"

namespace quillory {

namespace {

// The report is lost, not the work: a renaming or an undo says what it did all the same.
// `moved` is null for a command that moves nothing.
int ReportLostOutput(const Output& output, const int* moved, const char* how) {
  std::cerr << MessagePrefix() << "cannot write the output: " << std::strerror(output.Error());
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
    TableLayout layout{StandardOutputColumns(), CurrentFolder()};
    std::unique_ptr<Report> report = MakeReport(job.args.json, output, Workers(job), layout);
    status = job.args.command->run(job, *report, moved);
  }
  LeaveFileListToExit();  // the process gives it back at once
  const quillory::CommandEntry* command = job.args.command;
  const bool moving = ran && command->moves != nullptr && command->moves(job.args);
  if (!output.Close()) {
    // A reader that has gone (head, a pager quit) wanted no more: a command that changes
    // nothing ends quietly; one that moved files still says how many.
    if (output.Error() == EPIPE && !moving) return status.value_or(0);
    return ReportLostOutput(output, moving ? &moved : nullptr, moving ? command->movedHow : "");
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
  std::fputs(MessagePrefix().c_str(), stderr);
  std::fputs("out of memory\n", stderr);
  std::_Exit(2);
}

}  // namespace

// Memory can run out anywhere (a list of millions of paths, say): a message, never an abort.
int RunQuillory(int argc, const char* const* argv) {
  std::set_new_handler(OutOfMemory);
  if (argc > 0) SetProgramName(argv[0]);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::cerr << MessagePrefix() << "out of memory\n";
    return 2;
  }
}

}  // namespace quillory
