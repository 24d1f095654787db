#include "journal/find_batch.h"

#include <algorithm>

#include "journal/journal_time.h"
#include "journal/undo_batch.h"
#include "system/path.h"

namespace quillory {

namespace {

// What history reads of a journal that tells its summary at its end: the header and the
// last line, each far shorter than this.
constexpr size_t kEdgeBytes = 64 << 10;

bool SayUnread(const std::string& path, const std::string& error, const JournalSay& say) {
  say("cannot read the journal " + path + ": " + error);
  return false;
}

// Opens the journal to append an undo's lines, and takes its lock.
bool OpenLocked(const std::string& path, JournalFile& journal, const JournalSay& say) {
  std::string error;
  if (!journal.OpenForAppend(path, error)) {
    // What keeps it from being read says more (no such file, not a journal's kind of file).
    std::string head, tail, unread;
    if (!ReadJournal(path, kEdgeBytes, head, tail, unread)) return SayUnread(path, unread, say);
    say("cannot write the journal " + path + ": " + error + "; nothing was moved");
    return false;
  }
  if (journal.TryLock(error) == JournalFile::kBusy) {
    say(path + ": still renaming: wait for it to end");
    return false;
  }
  return true;  // a file system without locks: as before there were any
}

// Undo moves the files in the folders the links led to, while those are there.
void UseRealFolders(Batch& batch) {
  const BatchHeader& header = batch.header;
  // The lists pair by index; the header leaves realFolders empty when no folder was reached
  // through a link, and then the paths stay as journaled.
  if (header.realFolders.size() != header.folders.size()) return;
  for (size_t i = 0; i < header.folders.size(); ++i) {
    const std::string& alias = header.folders[i];
    const std::string& real = header.realFolders[i];
    if (alias == real || !IdentityOf(real).known) continue;
    for (JournalMove& move : batch.moves) {
      // Both ends must lie right in the alias, so a move from one folder to another keeps its
      // journaled paths. Otherwise the alias's characters at the front are swapped for the real
      // folder and the file name stays.
      if (!LiesRightIn(move.from, alias) || !LiesRightIn(move.to, alias)) continue;
      move.from = real + move.from.substr(alias.size());
      move.to = real + move.to.substr(alias.size());
    }
  }
}

// Reads the batch to undo, its lock held; false (and said) when it cannot be undone now.
bool ReadLockedBatch(const std::string& path, JournalFile& journal, Batch& batch, const JournalSay& say) {
  // The lock comes first: a batch read before it could be undone by another process before the
  // lock is taken.
  if (!OpenLocked(path, journal, say) || !ReadBatch(path, batch, say)) return false;
  UseRealFolders(batch);
  return true;
}

// Probes with a file object of its own. A journal that cannot be opened for appending counts as
// not running, as does one whose lock fails for a reason other than being busy.
bool IsRunning(const std::string& path) {
  JournalFile file;
  std::string error;
  return file.OpenForAppend(path, error) && file.TryLock(error) == JournalFile::kBusy;
}

// A batch made folders (--folders) has them to remove too, which its end does not count.
bool ReadCandidate(const std::string& path, Batch& batch, const JournalSay& say) {
  if (!ReadBatchSummary(path, batch, say)) return false;
  return !batch.summarized || batch.header.bases.empty() || ReadBatch(path, batch, say);
}

// The journal of a batch that has just ended: none, when it moved nothing (the batch may
// remove it just after it let the lock go, on systems that remove no open file).
bool ReadEndedCandidate(const std::string& path, Batch& batch, const JournalSay& say) {
  std::vector<std::string> unread;
  if (ReadCandidate(path, batch, [&](const std::string& message) { unread.push_back(message); })) return true;
  if (!IdentityOf(path).known) {
    batch = Batch{};
    batch.started = false;  // passed over
    return true;
  }
  for (const std::string& message : unread) say(message);
  return false;
}

enum class Starting { kNo, kEnded, kWaitFailed };

// A batch whose header is not on disk yet may be one made anywhere, here too: its holder is
// waited for, so that an undo neither refuses for a batch elsewhere nor passes over one here.
Starting WaitForStart(const std::string& path, const JournalSay& say) {
  JournalFile file;
  std::string error;
  if (!file.OpenForAppend(path, error) || file.TryLock(error) != JournalFile::kBusy) return Starting::kNo;
  say(path + ": a batch is starting; waiting for it to end");
  if (file.WaitForLock(error)) return Starting::kEnded;
  say("cannot wait for the batch of " + path + ": " + error);
  return Starting::kWaitFailed;
}

bool NothingLeft(const Batch& batch) {
  BatchSummary summary = SummarizeBatch(batch);
  // Moves of unknown outcome must be restored as well: with 3 moved, 1 untold and 3 restored, 3 >=
  // 4 fails and something is left.
  return summary.restored >= summary.moved + summary.untold;
}

}  // namespace

bool JournalsNewestFirst(const std::string& folder, std::vector<std::string>& paths, const JournalSay& say) {
  std::string error;
  if (!IsPrivateFolder(folder, error)) {
    say("refusing the journal folder " + folder + ": " + error);
    return false;
  }
  if (!JournalNamesIn(folder, paths, error)) {
    say("cannot read the journal folder " + folder + ": " + error);
    return false;
  }
  // Sorting through reverse iterators gives descending order; it is newest first because the names
  // carry the time a batch began. The folder is put in front afterwards.
  std::sort(paths.rbegin(), paths.rend());
  for (std::string& name : paths) name = folder + kFolderSeparator + name;
  return true;
}

std::string JournalPathOf(const std::string& name, const std::string& folder) {
  if (HasFolderSeparator(name) || folder.empty()) return name;
  return folder + kFolderSeparator + name;
}

bool ReadBatch(const std::string& path, Batch& batch, const JournalSay& say) {
  std::string bytes, tail, error;
  // The limit is beyond any real file, so `bytes` receives the whole journal and `tail` is not
  // needed.
  if (!ReadJournal(path, SIZE_MAX / 4, bytes, tail, error)) return SayUnread(path, error, say);
  batch = ParseJournal(bytes);
  return true;
}

bool ReadBatchSummary(const std::string& path, Batch& batch, const JournalSay& say) {
  std::string head, tail, error;
  if (!ReadJournal(path, kEdgeBytes, head, tail, error)) return SayUnread(path, error, say);
  // An empty tail means the head already holds the whole journal. With a tail, the two ends are
  // tried first, and the journal is read whole when they do not yield a summary.
  if (tail.empty()) {
    batch = ParseJournal(head);
  } else if (ParseJournalEnds(head, tail, batch)) {
    return true;
  } else if (!ReadBatch(path, batch, say)) {
    return false;
  }
  // The last line of a batch still running may be a write under way, not a damage.
  if (batch.cutLine != 0 && IsRunning(path)) {
    std::erase_if(batch.damages, [&](const JournalDamage& damage) { return damage.line == batch.cutLine; });
  }
  return true;
}

void ReportDamages(const std::string& path, const Batch& batch, const JournalSay& say) {
  for (const JournalDamage& damage : batch.damages) {
    say(path + ":" + std::to_string(damage.line) + ": " + damage.reason);
  }
}

bool ReadNamedBatch(const std::string& path, Batch& batch, const JournalSay& say) {
  if (!ReadBatch(path, batch, say)) return false;
  UseRealFolders(batch);
  ReportDamages(path, batch, say);
  if (!batch.readable) {
    // With damages the reasons have just been reported, so just the silent case needs a message.
    if (batch.damages.empty()) say(path + " is empty: not the journal of a batch");
    return false;
  }
  if (!HasMovesToUndo(batch)) {
    say("the batch of " + path + " has nothing left to undo");
    return false;
  }
  return true;
}

bool ReadNamedBatch(const std::string& path, const std::string& folder, JournalFile& journal, Batch& batch,
                    const JournalSay& say) {
  std::string error;
  // The check covers a journal lying right in the journal folder; a path elsewhere is opened
  // without it. On success `journal` stays open, so its lock lasts beyond this call.
  if (!folder.empty() && LiesRightIn(path, folder + kFolderSeparator) && !IsPrivateFolder(folder, error)) {
    say("refusing the journal folder " + folder + ": " + error);
    return false;
  }
  return OpenLocked(path, journal, say) && ReadNamedBatch(path, batch, say);
}

// Compares text, not the file system. With folder "/music", "/music/a" passes because a separator
// follows the 6 matching characters, while "/music2" fails on its '2'. A top that still ends in a
// separator, such as a root, needs no further one.
bool LiesAtOrBelow(const std::string& path, const std::string& folder) {
  std::string top = WithoutClosingSeparators(folder);
  std::string inside = WithoutClosingSeparators(path);
  if (top.empty() || inside.compare(0, top.size(), top) != 0) return false;
  return inside.size() == top.size() || IsFolderSeparator(top.back()) || IsFolderSeparator(inside[top.size()]);
}

bool MadeIn(const BatchHeader& header, const std::string& folder) {
  if (LiesAtOrBelow(header.folder, folder)) return true;
  // all_of is true for an empty list, so a header without folders has to be ruled out first.
  return !header.folders.empty() && std::all_of(header.folders.begin(), header.folders.end(),
                                                [&](const std::string& moved) { return LiesAtOrBelow(moved, folder); });
}

UndoSearch FindBatchToUndo(const std::string& folder, const std::string& here, std::string& path,
                           JournalFile& journal, Batch& batch, const JournalSay& say) {
  std::vector<std::string> candidates;
  if (!JournalsNewestFirst(folder, candidates, say)) return UndoSearch::Stopped;
  std::string elsewhere, partly;  // the newest batch made elsewhere; the newest partly undone here
  Batch elsewhereBatch;
  auto madeHere = [&](const Batch& read) { return here.empty() || MadeIn(read.header, here); };
  for (const std::string& candidate : candidates) {
    if (!ReadCandidate(candidate, batch, say)) return UndoSearch::Stopped;
    if (!batch.started) {  // its header is not on disk: nothing moved, or the batch is starting
      switch (WaitForStart(candidate, say)) {
        case Starting::kNo: continue;
        case Starting::kWaitFailed: return UndoSearch::Stopped;
        case Starting::kEnded: break;
      }
      if (!ReadEndedCandidate(candidate, batch, say)) return UndoSearch::Stopped;
      if (!batch.started) continue;
    }
    if (!batch.readable) {
      ReportDamages(candidate, batch, say);
      say("the journal " + candidate + " cannot be read; name the batch to undo");
      return UndoSearch::Stopped;
    }
    bool left = batch.summarized ? !NothingLeft(batch) : HasMovesToUndo(batch);
    if (batch.undoFinished || !left) {
      if (batch.undoFinished && left && partly.empty() && madeHere(batch)) partly = candidate;
      continue;
    }
    if (!madeHere(batch)) {
      if (elsewhere.empty()) elsewhere = candidate, elsewhereBatch = std::move(batch);
      continue;
    }
    // Read again, whole and under its lock: what it holds now is what the undo takes back.
    journal.Close();
    if (!ReadLockedBatch(candidate, journal, batch, say)) return UndoSearch::Stopped;
    if (batch.undoFinished || !HasMovesToUndo(batch)) {
      journal.Close();
      continue;
    }
    path = candidate;
    ReportDamages(path, batch, say);
    return UndoSearch::Found;
  }
  journal.Close();
  if (!elsewhere.empty()) {
    path = elsewhere;
    batch = std::move(elsewhereBatch);
    return UndoSearch::NoneHere;
  }
  if (partly.empty()) return UndoSearch::None;
  path = partly;
  return UndoSearch::OnlyPartly;
}

BatchSummary SummarizeBatch(const Batch& batch) {
  if (batch.summarized) return batch.summary;
  BatchSummary summary;
  for (const JournalMove& move : batch.moves) {
    if (move.from == move.to || move.outcome == JournalMove::kNotMoved) continue;
    ++(move.outcome == JournalMove::kMoved ? summary.moved : summary.untold);
    if (move.undo == JournalMove::kRestored) ++summary.restored;
  }
  summary.made = std::count_if(batch.madeFiles.begin(), batch.madeFiles.end(),
                               [](const MadeFileEntry& file) { return file.made; });
  summary.unpacked = std::count_if(batch.madeFiles.begin(), batch.madeFiles.end(), [](const MadeFileEntry& file) {
    return file.made && file.kind == MadeKind::kMember;
  });
  return summary;
}

UndoState UndoStateOf(const Batch& batch) {
  // A finished undo that left moves behind falls through and is told as partly, given that it was
  // begun.
  if (batch.undoFinished && NothingLeft(batch)) return UndoState::kYes;
  return batch.undoBegun ? UndoState::kPartly : UndoState::kNo;
}

bool PruneJournals(const std::string& folder, int days, std::chrono::system_clock::time_point now,
                   size_t& removed, const JournalSay& say) {
  removed = 0;
  std::vector<std::string> paths;
  if (!JournalsNewestFirst(folder, paths, say)) return false;
  const auto before = now - std::chrono::days(days);
  for (const std::string& path : paths) {
    std::chrono::system_clock::time_point began;
    // The age comes from the name, not from the file's own times, and a name without a readable
    // time is kept. With 30 days, a batch begun exactly 30 days before `now` stays and one begun a
    // second earlier goes.
    if (!TimeOfJournalName(path.substr(folder.size() + 1), began) || began >= before) continue;
    std::string error;
    if (IsRunning(path)) continue;
    if (RemoveJournal(path, error)) {
      ++removed;
    } else {
      // A journal that cannot be removed does not stop the others, nor does it make the result
      // false; `removed` counts the successes.
      say("cannot remove the journal " + path + ": " + error);
    }
  }
  return true;
}

}  // namespace quillory
