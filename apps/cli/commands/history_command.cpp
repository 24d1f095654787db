#include "apps/cli/commands/commands.h"
#include "apps/cli/output/say.h"
#include "journal/find_batch.h"
#include "journal/journal_folder.h"

namespace {

std::string UndoneText(const Batch& batch, const BatchSummary& summary) {
  if (batch.undoFinished && summary.restored == summary.moved + summary.untold) return "yes";
  return batch.undoBegun ? "partly" : "no";
}

HistoryEntry EntryOf(const std::string& path, const Batch& batch) {
  HistoryEntry entry;
  entry.journal = path;
  entry.name = path.substr(FolderOf(path).size());
  entry.time = batch.header.time;
  entry.folder = batch.header.folder;
  entry.summary = SummarizeBatch(batch);
  entry.undone = UndoneText(batch, entry.summary);
  entry.undoFinished = batch.undoFinished;
  return entry;
}

}  // namespace

int RunHistory(const Arguments&, Report& report) {
  std::string error;
  std::string folder = JournalFolder(error);
  if (folder.empty()) {
    Say(error);
    return 1;
  }
  bool damaged = false;
  for (const std::string& path : JournalsNewestFirst(folder)) {
    Batch batch;
    if (!ReadBatch(path, batch, Say)) {
      damaged = true;
      continue;
    }
    ReportDamages(path, batch, Say);
    damaged = damaged || !batch.damages.empty();
    if (batch.readable) report.Batch(EntryOf(path, batch));
  }
  report.End();
  return damaged ? 1 : 0;
}
