/*
 * Lists the batches found in the journal folder, after removing old ones when asked. RunHistory
 * prunes first, so what was removed is not listed, then reads a summary of each journal and turns
 * it into one report entry. A journal that cannot be read does not stop the others; it only turns
 * the exit status to 1.
 */
#include "apps/cli/commands/history_command.h"

#include <charconv>
#include <chrono>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/job.h"
#include "apps/cli/output/report.h"
#include "apps/cli/output/say.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"

namespace quillory {

namespace {

const char* UndoneText(UndoState state) {
  switch (state) {
    case UndoState::kYes: return "yes";
    case UndoState::kPartly: return "partly";
    default: return "no";
  }
}

HistoryEntry EntryOf(const std::string& path, const Batch& batch) {
  HistoryEntry entry;
  entry.journal = path;
  entry.name = path.substr(FolderOf(path).size());
  entry.time = batch.header.time;
  entry.folder = batch.header.folder;
  entry.summary = SummarizeBatch(batch);
  entry.undoState = UndoStateOf(batch);
  entry.undone = UndoneText(entry.undoState);
  return entry;
}

bool Prune(const std::string& folder, int days) {
  size_t removed = 0;
  // The time is taken once here, so one run measures the journals against the same moment.
  if (!PruneJournals(folder, days, std::chrono::system_clock::now(), removed, Say)) return false;
  Say(std::to_string(removed) + (removed == 1 ? " journal" : " journals") + " of batches begun more than " +
      std::to_string(days) + (days == 1 ? " day" : " days") + " ago removed");
  return true;
}

// An empty string accepts the value, as CLI11 validators do. from_chars must use up the whole
// text: "30" passes, "30d" stops at the d, "-1" parses but is below 0, and a number too large for
// an int gives an error. Refusing negatives also keeps -1 free to mean that --prune was not given.
std::string DaysRefusal(const std::string& value) {
  int days = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), days);
  if (error == std::errc() && end == value.data() + value.size() && days >= 0) return "";
  return "'" + value + "' is not a number of days (0 or more)";
}

void AddHistoryOptions(CLI::App& command, Arguments& args) {
  AddJournalOptions(command, args);
  command.add_option("--prune", args.own.Of<HistoryOptions>().pruneDays,
                     "First remove the journals of the batches begun more than DAYS\n"
                     "days ago (those batches can no longer be undone)")
      ->type_name("DAYS")
      ->check(CLI::Validator(DaysRefusal, ""));
}

int RunHistory(Job& job, Report& report, int&) {
  const Arguments& args = job.args;
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    Say(error);
    return 1;
  }
  const int pruneDays = args.own.Of<HistoryOptions>().pruneDays;
  // 0 is a real request and prunes too; the default -1 skips this.
  if (pruneDays >= 0 && !Prune(folder, pruneDays)) return 1;
  std::vector<std::string> paths;
  if (!JournalsNewestFirst(folder, paths, Say)) return 1;
  bool damaged = false;
  for (const std::string& path : paths) {
    // Only the first and last lines of a journal that ended: what a batch did is told there.
    Batch batch;
    if (!ReadBatchSummary(path, batch, Say)) {
      damaged = true;
      continue;
    }
    ReportDamages(path, batch, Say);
    damaged = damaged || !batch.damages.empty();
    // A batch with damages is still listed as long as it is readable, though the status becomes 1.
    if (batch.readable) report.Batch(EntryOf(path, batch));
  }
  report.End();
  return damaged ? 1 : 0;
}

}  // namespace

constinit const quillory::CommandEntry kHistoryCommand{
    .name = "history", .help = "List the journaled batches, newest first", .addOptions = AddHistoryOptions,
    .run = RunHistory};

}  // namespace quillory
