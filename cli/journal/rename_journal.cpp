#include "cli/journal/rename_journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "cli/journal/journal_time.h"
#include "tags/folder_separator.h"

namespace {

// A flush costs a few milliseconds: groups start small, so the first moves follow soon,
// and grow fast, so that a batch of any size takes few flushes.
constexpr size_t kFirstGroup = 256;
constexpr size_t kLargestGroup = 8192;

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

RenameJournal::RenameJournal(FileMover& mover, std::vector<PlannedMove> plan)
    : mover_(mover), plan_(std::move(plan)), extraNumber_(plan_.size()) {}

bool RenameJournal::Open(const std::string& folder, const BatchHeader& header, std::string& error) {
  if (!MakeFolders(folder, error) || !CreateFile(folder, error)) return false;
  pending_ = HeaderLine(header);
  group_ = kFirstGroup;
  if (!WriteIntents()) {
    error = writeError_;
    return false;
  }
  return true;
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
    while (next_ >= written_) {
      if (!WriteIntents()) return MoveFailed;
    }
    number = ++next_;
  } else {
    number = ++extraNumber_;
    if (!WriteAndSync(pending_ + IntentLine(number, fromFullName, toFullName, IdentityOf(fromFullName)))) {
      return MoveFailed;
    }
  }
  MoveError error = mover_.Move(fromFullName, toFullName);
  pending_ += OutcomeLine(number, error);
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

// The last outcomes need not wait for the disk: an undo can tell from the files themselves.
bool RenameJournal::Close(std::string& error) {
  if (writeError_.empty() && !file_.Append(pending_, writeError_)) return false;
  error = writeError_;
  return writeError_.empty();
}

bool RenameJournal::WriteIntents() {
  size_t end = std::min(plan_.size(), written_ + group_);
  std::string text = std::move(pending_);
  for (size_t i = written_; i < end; ++i) {
    text += IntentLine(i + 1, plan_[i].from, plan_[i].to, identities_.Of(plan_[i].from));
  }
  if (!WriteAndSync(text)) return false;
  written_ = end;
  group_ = std::min(group_ * 4, kLargestGroup);
  return true;
}

bool RenameJournal::WriteAndSync(const std::string& text) {
  std::string error;
  if (file_.Append(text, error) && file_.Sync(error)) {
    pending_.clear();
    return true;
  }
  writeError_ = error;
  return false;
}
