#include "cli/journal/rename_journal.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "cli/journal/journal_time.h"
#include "cli/journal/plan_identities.h"
#include "tags/folder_separator.h"

namespace {

// Lines go to the file a block at a time: a batch of any size holds little of its journal
// in memory, and a batch cut short loses few outcomes.
constexpr size_t kWriteBlock = 64 << 10;

constexpr int kNameAttempts = 16;

std::string RandomSuffix() {
  static std::random_device device;
  static std::mt19937_64 generator(device() ^ static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

}  // namespace

RenameJournal::RenameJournal(FileMover& mover, std::vector<PlannedMove> plan, int workers)
    : mover_(mover), plan_(std::move(plan)), workers_(workers) {}

// A flush waits for the disk, some milliseconds, and the next move would wait with it: one
// flush for the whole plan, before its first move, keeps the batch's pace.
bool RenameJournal::Open(const std::string& folder, const BatchHeader& header, std::string& error) {
  if (!MakeFolders(folder, error) || !CreateFile(folder, error)) return false;
  pending_ = HeaderLine(header);
  std::vector<const std::string*> sources;
  sources.reserve(plan_.size());
  for (const PlannedMove& move : plan_) sources.push_back(&move.from);
  std::vector<FileIdentity> identities = IdentitiesOf(sources, workers_);
  for (size_t i = 0; i < plan_.size(); ++i) {
    pending_ += IntentLine(i + 1, plan_[i].from, plan_[i].to, identities[i]);
    if (!WriteBlock(kWriteBlock)) break;
  }
  if (writeError_.empty()) WriteAndSync();
  error = writeError_;
  return writeError_.empty();
}

bool RenameJournal::CreateFile(const std::string& folder, std::string& error) {
  std::string stamp = JournalTimeStamp(std::chrono::system_clock::now());
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = stamp + "-" + RandomSuffix() + ".jsonl";
    JournalFile::Created created = file_.CreateNew(folder, name, error);
    if (created == JournalFile::kCreated) {
      path_ = folder + kFolderSeparator + name;
      return true;
    }
    if (created == JournalFile::kFailed) return false;
  }
  error = "no free name for a journal";
  return false;
}

MoveError RenameJournal::Move(const char* fromFullName, const char* toFullName) {
  if (!writeError_.empty()) return MoveFailed;
  uint64_t number;
  if (FindInPlan(fromFullName, toFullName)) {
    number = ++next_;
  } else {
    number = plan_.size() + ++extraMoves_;
    pending_ += IntentLine(number, fromFullName, toFullName, IdentityOf(fromFullName));
    if (!WriteAndSync()) return MoveFailed;
  }
  MoveError error = mover_.Move(fromFullName, toFullName);
  pending_ += OutcomeLine(number, error);
  WriteBlock(kWriteBlock);  // outcomes need no flush: an undo can tell from the files
  return error;
}

// The renaming may pass over a planned move (a name it will not try): its intent then
// stays without an outcome, which tells an undo to look at the file itself.
bool RenameJournal::FindInPlan(const char* from, const char* to) {
  for (size_t index = next_; followsPlan_ && index < plan_.size(); ++index) {
    if (plan_[index].from == from && plan_[index].to == to) {
      next_ = index;
      return true;
    }
  }
  followsPlan_ = false;
  return false;
}

bool RenameJournal::Close(std::string& error) {
  if (writeError_.empty()) WriteBlock(0);
  error = writeError_;
  return writeError_.empty();
}

// Writes what is pending once it holds `atLeast` bytes; false once the journal failed.
bool RenameJournal::WriteBlock(size_t atLeast) {
  if (pending_.size() < atLeast || pending_.empty()) return true;
  if (!file_.Append(pending_, writeError_)) return false;
  pending_.clear();
  return true;
}

bool RenameJournal::WriteAndSync() { return WriteBlock(0) && file_.Sync(writeError_); }
