/*
 * Lists the rename batches on record, newest first, after removing old journals when asked. Each
 * journal is read in summary, turned into a HistoryEntry and handed to the report. A damaged
 * journal does not stop the list; it is remembered and makes the exit status 1.
 */
#include <chrono>

#include "apps/cli/commands/commands.h"
#include "apps/cli/output/say.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"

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

// PruneJournals fills `removed`, which is told even when it is 0; a count of 1 takes the singular,
// as in "1 journal of batches begun more than 1 day ago removed".
bool Prune(const std::string& folder, int days) {
  size_t removed = 0;
  if (!PruneJournals(folder, days, std::chrono::system_clock::now(), removed, Say)) return false;
  Say(std::to_string(removed) + (removed == 1 ? " journal" : " journals") + " of batches begun more than " +
      std::to_string(days) + (days == 1 ? " day" : " days") + " ago removed");
  return true;
}

}  // namespace

int RunHistory(const Arguments& args, Report& report) {
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    Say(error);
    return 1;
  }
  // A negative pruneDays means no pruning, while 0 still prunes. This runs before the listing, so
  // removed journals are not listed.
  if (args.pruneDays >= 0 && !Prune(folder, args.pruneDays)) return 1;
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
    // Damage sticks for the exit status, yet a batch that is still readable gets its entry.
    damaged = damaged || !batch.damages.empty();
    if (batch.readable) report.Batch(EntryOf(path, batch));
  }
  report.End();
  return damaged ? 1 : 0;
}
