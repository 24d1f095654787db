#include "journal/rename_journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#include "journal/journal_time.h"
#include "system/path.h"

namespace quillory {

namespace {

// Lines go to the file a block at a time: a batch of any size holds little of its journal
// in memory, and a batch cut short loses few outcomes.
constexpr size_t kWriteBlock = 64 << 10;

// A flush waits a millisecond or two for the disk, and tens of them when the disk is busy;
// a move takes some ten microseconds, an intent a few to write. So the moves of a stage
// take about as long as the next stage of twice as many intents takes to reach the disk,
// and stages that double keep ahead of the moves with few flushes for the whole batch.
constexpr size_t kLargestStage = 1 << 16;

constexpr int kNameAttempts = 16;

std::string RandomSuffix() {
  static std::random_device device;
  static std::mt19937_64 generator(device() ^ static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
  return text;
}

// The folder is made if need be, and is trusted only when the user's own and closed to others.
bool MakeTrustedFolders(const std::string& folder, std::string& error) {
  return MakeFolders(folder, error) && IsPrivateFolder(folder, error);
}

// The refusals after which both names are as they were; a failure the mover cannot tell
// apart from a half-done move (the file system's own, an unsafe rename) may have moved it.
bool LeavesFilesAsTheyWere(MoveError error) {
  switch (error) {
    case MoveTargetExists:
    case MoveSourceMissing:
    case MoveAccessDenied:
    case MoveNameTooLong:
    case MoveNameInvalid:
    case MoveFolderChanged:
    case MoveOtherFileSystem:
      return true;
    default:
      return false;
  }
}

}  // namespace

RenameJournal::RenameJournal(FileMover& mover, std::vector<PlannedMove> plan, size_t firstStage)
    : mover_(mover), plan_(std::move(plan)), firstStage_(std::max<size_t>(firstStage, 1)) {}

RenameJournal::~RenameJournal() {
  StopStages();
  if (creating_.joinable()) creating_.join();
  if (!opened_ && !path_.empty()) file_.CloseAndRemove(path_);  // a batch that moved nothing has no journal
}

void RenameJournal::CreateEarly(const std::string& folder) {
  try {
    creating_ = std::thread([this, folder] {
      createdEarly_ = MakeTrustedFolders(folder, createError_) && CreateFile(folder, createError_) &&
                      file_.Sync(createError_);
    });
  } catch (const std::system_error&) {
    // No thread: Open makes it.
  }
}

bool RenameJournal::WaitUntilCreated(const std::string& folder, std::string& error) {
  if (!creating_.joinable()) return MakeTrustedFolders(folder, error) && CreateFile(folder, error);
  creating_.join();
  error = createError_;
  return createdEarly_;
}

bool RenameJournal::Open(const std::string& folder, const BatchHeader& header, std::string& error) {
  if (!WaitUntilCreated(folder, error)) return false;
  opened_ = true;
  size_t first = std::min(firstStage_, plan_.size());
  if (!Append(HeaderLine(header), error) || !WriteIntents(0, first, error) || !file_.Sync(error)) return false;
  onDisk_ = first;
  if (first == plan_.size()) return true;
  try {
    stages_ = std::thread(&RenameJournal::WriteLaterStages, this, first);
  } catch (const std::system_error&) {
    // No thread: the rest goes to disk now, with one flush.
    if (!WriteIntents(first, plan_.size(), error) || !file_.Sync(error)) return false;
    onDisk_ = plan_.size();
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
      std::string unlocked;
      file_.TryLock(unlocked);  // a new file nobody else has; a file system without locks goes without
      return true;
    }
    if (created == JournalFile::kFailed) return false;
  }
  error = "no free name for a journal";
  return false;
}

// The intents of the plan's moves [begin, end), written (not yet flushed).
bool RenameJournal::WriteIntents(size_t begin, size_t end, std::string& error) {
  IdentityReader identities;
  std::string lines;
  for (size_t i = begin; i < end; ++i) {
    lines += IntentLine(i + 1, plan_[i].from, plan_[i].to, identities.Of(plan_[i].from), plan_[i].companion);
    if ((lines.size() >= kWriteBlock || i + 1 == end) && !Append(lines, error)) return false;
    if (lines.size() >= kWriteBlock) lines.clear();
  }
  return true;
}

void RenameJournal::WriteLaterStages(size_t begin) {
  for (size_t stage = firstStage_ * 2; begin < plan_.size() && !stop_; stage = std::min(stage * 2, kLargestStage)) {
    size_t end = std::min(plan_.size(), begin + stage);
    std::string error;
    bool written = WriteIntents(begin, end, error) && file_.Sync(error);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (written) {
        onDisk_ = end;
      } else {
        stagesError_ = error;
        stagesFailed_ = true;
      }
    }
    stageDone_.notify_all();
    if (!written) return;
    begin = end;
  }
}

// Whether the plan's move `index` may be tried: its intent is on disk. False once the
// stages failed; then writeError_ tells why.
bool RenameJournal::WaitUntilOnDisk(size_t index) {
  if (onDisk_ > index && !stagesFailed_) return true;
  std::unique_lock<std::mutex> lock(mutex_);
  stageDone_.wait(lock, [&] { return onDisk_ > index || stagesFailed_; });
  if (!stagesFailed_) return true;
  writeError_ = stagesError_;
  return false;
}

void RenameJournal::StopStages() {
  stop_ = true;
  if (stages_.joinable()) stages_.join();
}

MoveError RenameJournal::Move(const char* fromFullName, const char* toFullName) {
  return JournaledMove(fromFullName, toFullName, nullptr);
}

MoveError RenameJournal::MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) {
  return JournaledMove(fromFullName, toFullName, &read);
}

MoveError RenameJournal::JournaledMove(const char* fromFullName, const char* toFullName, const FileIdentity* read) {
  auto move = [&] {
    return read != nullptr ? mover_.MoveUnchanged(fromFullName, toFullName, *read) : mover_.Move(fromFullName, toFullName);
  };
  if (std::strcmp(fromFullName, toFullName) == 0) return move();
  if (!writeError_.empty()) return MoveFailed;
  uint64_t number;
  if (FindInPlan(fromFullName, toFullName)) {
    if (!WaitUntilOnDisk(next_)) return MoveFailed;
    number = ++next_;
  } else {
    number = plan_.size() + ++extraMoves_;
    pending_ += IntentLine(number, fromFullName, toFullName, IdentityOf(fromFullName));
    if (!WriteAndSync()) return MoveFailed;
  }
  MoveError error = move();
  pending_ += OutcomeLine(number, error);
  ++told_;
  moved_ += error == MoveOk;
  changedNothing_ = changedNothing_ && LeavesFilesAsTheyWere(error);
  WriteBlock(kWriteBlock);  // outcomes need no flush: an undo can tell from the files
  return error;
}

bool RenameJournal::RecordFolder(const std::string& folder) {
  if (!writeError_.empty()) return false;
  changedNothing_ = false;
  pending_ += FolderLine(folder);
  return WriteAndSync();
}

bool RenameJournal::RecordMadeFile(const std::string& file, uint64_t size, uint64_t hash) {
  if (!writeError_.empty()) return false;
  pending_ += MadeFileLine(file, size, hash, MadeKind::kPlaylist);
  return WriteAndSync();
}

uint64_t RenameJournal::UnpackedCount() const {
  return std::count_if(madeFiles_.begin(), madeFiles_.end(), [&](const std::string& file) { return members_.contains(file); });
}

bool RenameJournal::RecordMadeFiles(const std::vector<MadeFile>& files) {
  if (!writeError_.empty()) return false;
  for (const MadeFile& made : files) {
    pending_ += MadeFileLine(made.file, made.size, made.hash, MadeKind::kMember);
    members_.insert(made.file);
  }
  return WriteAndSync();
}

void RenameJournal::RecordMadeFileDone(const std::string& file, bool made) {
  if (made) {
    madeFiles_.insert(file);
  } else {
    madeFiles_.erase(file);  // taken back again, or never made
  }
  changedNothing_ = changedNothing_ && !made;  // a file made where its folder was is undone by the journal alone
  pending_ += MadeFileDoneLine(file, made);
  if (!made) WriteAndSync();  // an undo must not take the file that holds the name for the batch's
}

bool RenameJournal::RecordRewrittenFile(const std::string& file, const std::string& old, uint64_t modified,
                                        uint64_t size, uint64_t hash) {
  if (!writeError_.empty()) return false;
  pending_ += RewrittenFileLine(file, old, modified, size, hash);
  return WriteAndSync();
}

void RenameJournal::RecordFolderExisted(const std::string& folder) {
  if (!writeError_.empty()) return;
  pending_ += FolderExistedLine(folder);
  WriteBlock(kWriteBlock);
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
  StopStages();
  if (writeError_.empty() && opened_ && !stagesFailed_ && changedNothing_) {
    file_.CloseAndRemove(path_);  // nothing to take back: history would list it for ever
    opened_ = false;
    path_.clear();
    error.clear();
    return true;
  }
  if (writeError_.empty() && opened_ && !stagesFailed_) {
    // Untold: the intents on disk that got no outcome, as a reader of the whole journal
    // counts them (a move to its own name is none).
    const size_t written = onDisk_;
    uint64_t intents = written + extraMoves_ -
                       std::count_if(plan_.begin(), plan_.begin() + static_cast<std::ptrdiff_t>(written),
                                     [](const PlannedMove& move) { return move.from == move.to; });
    pending_ += EndLine(JournalTimeText(std::chrono::system_clock::now()), {moved_, intents - told_, 0, madeFiles_.size(), UnpackedCount()});
    WriteBlock(0);
  }
  if (opened_) file_.Close();  // the batch has ended: its lock goes
  error = writeError_;
  return writeError_.empty();
}

bool RenameJournal::Append(const std::string& text, std::string& error) {
  std::lock_guard<std::mutex> lock(appending_);
  return file_.Append(text, error);
}

// Writes what is pending once it holds `atLeast` bytes; false once the journal failed.
bool RenameJournal::WriteBlock(size_t atLeast) {
  if (pending_.size() < atLeast || pending_.empty()) return true;
  if (!Append(pending_, writeError_)) return false;
  pending_.clear();
  return true;
}

bool RenameJournal::WriteAndSync() { return WriteBlock(0) && file_.Sync(writeError_); }

}  // namespace quillory
