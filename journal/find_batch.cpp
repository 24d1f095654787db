#include "journal/find_batch.h"

#include <algorithm>

#include "journal/undo_batch.h"
#include "system/journal_file.h"
#include "system/path.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == kFolderSeparator; }

bool HasSeparator(const std::string& name) {
  return name.find('/') != std::string::npos || name.find(kFolderSeparator) != std::string::npos;
}

std::string WithoutClosingSeparator(std::string folder) {
  while (folder.size() > 1 && IsSeparator(folder.back())) folder.pop_back();
  return folder;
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

bool LiesAtOrBelow(const std::string& path, const std::string& folder) {
  std::string top = WithoutClosingSeparator(folder);
  std::string inside = WithoutClosingSeparator(path);
  if (top.empty() || inside.compare(0, top.size(), top) != 0) return false;
  return inside.size() == top.size() || IsSeparator(top.back()) || IsSeparator(inside[top.size()]);
}

bool MadeIn(const BatchHeader& header, const std::string& folder) {
  if (LiesAtOrBelow(header.folder, folder)) return true;
  return !header.folders.empty() && std::all_of(header.folders.begin(), header.folders.end(),
                                                [&](const std::string& moved) { return LiesAtOrBelow(moved, folder); });
}

UndoSearch FindBatchToUndo(const std::string& folder, const std::string& here, std::string& path, Batch& batch,
                           const JournalSay& say) {
  std::string elsewhere;
  Batch elsewhereBatch;
  for (const std::string& candidate : JournalsNewestFirst(folder)) {
    if (!ReadBatch(candidate, batch, say)) return UndoSearch::Stopped;
    if (!batch.started) continue;  // its header never reached the disk: nothing moved
    if (!batch.readable) {
      ReportDamages(candidate, batch, say);
      say("the journal " + candidate + " cannot be read; name the batch to undo");
      return UndoSearch::Stopped;
    }
    if (batch.undoFinished || !HasMovesToUndo(batch)) continue;
    if (!here.empty() && !MadeIn(batch.header, here)) {
      if (elsewhere.empty()) elsewhere = candidate, elsewhereBatch = std::move(batch);
      continue;
    }
    path = candidate;
    ReportDamages(path, batch, say);
    return UndoSearch::Found;
  }
  if (elsewhere.empty()) return UndoSearch::None;
  path = elsewhere;
  batch = std::move(elsewhereBatch);
  return UndoSearch::NoneHere;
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
