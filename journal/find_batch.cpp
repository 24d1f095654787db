#include "journal/find_batch.h"

#include <algorithm>

#include "journal/undo_batch.h"
#include "system/journal_file.h"
#include "system/path.h"

namespace {

bool HasSeparator(const std::string& name) {
  return name.find('/') != std::string::npos || name.find(kFolderSeparator) != std::string::npos;
}

}  // namespace

std::vector<std::string> JournalsNewestFirst(const std::string& folder) {
  std::vector<std::string> names = JournalNamesIn(folder);
  std::sort(names.rbegin(), names.rend());
  for (std::string& name : names) name = folder + kFolderSeparator + name;
  return names;
}

std::string JournalPathOf(const std::string& name, const std::string& folder) {
  if (HasSeparator(name) || folder.empty()) return name;
  return folder + kFolderSeparator + name;
}

bool ReadBatch(const std::string& path, Batch& batch, const JournalSay& say) {
  std::string bytes, error;
  if (!ReadWholeFile(path, bytes, error)) {
    say("cannot read the journal " + path + ": " + error);
    return false;
  }
  batch = ParseJournal(bytes);
  return true;
}

void ReportDamages(const std::string& path, const Batch& batch, const JournalSay& say) {
  for (const JournalDamage& damage : batch.damages) {
    say(path + ":" + std::to_string(damage.line) + ": " + damage.reason);
  }
}

bool ReadNamedBatch(const std::string& path, Batch& batch, const JournalSay& say) {
  if (!ReadBatch(path, batch, say)) return false;
  ReportDamages(path, batch, say);
  if (!batch.readable) {
    if (batch.damages.empty()) say(path + " is empty: not the journal of a batch");
    return false;
  }
  if (!HasMovesToUndo(batch)) {
    say("the batch of " + path + " has nothing left to undo");
    return false;
  }
  return true;
}

bool FindBatchToUndo(const std::string& folder, std::string& path, Batch& batch, const JournalSay& say) {
  for (const std::string& candidate : JournalsNewestFirst(folder)) {
    if (!ReadBatch(candidate, batch, say)) return false;
    if (!batch.started) continue;  // its header never reached the disk: nothing moved
    if (!batch.readable) {
      ReportDamages(candidate, batch, say);
      say("the journal " + candidate + " cannot be read; name the batch to undo");
      return false;
    }
    if (batch.undoFinished || !HasMovesToUndo(batch)) continue;
    path = candidate;
    ReportDamages(path, batch, say);
    return true;
  }
  say("no batch is left to undo");
  return false;
}

BatchSummary SummarizeBatch(const Batch& batch) {
  BatchSummary summary;
  for (const JournalMove& move : batch.moves) {
    if (move.from == move.to || move.outcome == JournalMove::kNotMoved) continue;
    ++(move.outcome == JournalMove::kMoved ? summary.moved : summary.untold);
    if (move.undo == JournalMove::kRestored) ++summary.restored;
  }
  return summary;
}
