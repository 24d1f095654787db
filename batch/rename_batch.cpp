/*
 * Holds a batch's journal from before its first move until its close, and picks the mover its
 * moves go through. MakeJournalEarly may come before Open; Open hands the journal the planned
 * moves, and Mover is to be asked after it, since Open settles which mover applies. The policy
 * decides whether a journal is wanted and whether the batch may go on when it cannot be opened or
 * written.
 */
#include "batch/batch.h"

#include <set>

#include "journal/journal_folder.h"

namespace quillory {

// The journal's mover while it can be written, the plain one after: a batch that goes on
// without its journal.
class RenameBatch::WhileWritten : public FileMover {
 public:
  WhileWritten(RenameJournal& journal, FileMover& plain) : journal_(journal), plain_(plain) {}
  MoveError Move(const char* from, const char* to) override {
    return Either([&](FileMover& mover) { return mover.Move(from, to); });
  }
  MoveError MoveUnchanged(const char* from, const char* to, const FileIdentity& read) override {
    return Either([&](FileMover& mover) { return mover.MoveUnchanged(from, to, read); });
  }
  void EndBatch() override { journal_.EndBatch(); }  // the journal's mover is the plain one

 private:
  // The plain mover gets its turn only when the journal has a write error: at once if it had one
  // before, or after a MoveFailed that came with one. Any other result is the move's own and is
  // returned.
  template <typename MoveBy>
  MoveError Either(const MoveBy& move) {
    if (journal_.WriteError().empty()) {
      MoveError error = move(journal_);
      if (error != MoveFailed || journal_.WriteError().empty()) return error;
    }
    return move(plain_);  // the intent did not reach the disk: nothing was tried
  }

  RenameJournal& journal_;
  FileMover& plain_;
};

// A set's members are made, not moved, so they are left to MadeBasesOf.
std::vector<PlannedMove> PlanOfRows(const std::vector<Row>& rows) {
  std::vector<PlannedMove> plan;
  for (const Row& row : rows) {
    if (row.named && !row.fromSet && row.file != row.newFile) plan.push_back({row.file, row.newFile, row.foldered->base, row.companion});
  }
  return plan;
}

std::vector<std::string> MadeBasesOf(const std::vector<Row>& rows) {
  std::set<std::string> bases;
  for (const Row& row : rows) {
    if (row.named && row.fromSet) bases.insert(row.foldered->base);
  }
  return {bases.begin(), bases.end()};
}

RenameBatch::RenameBatch(FileMover& mover, JournalPolicy policy) : mover_(mover), policy_(policy) {}

RenameBatch::~RenameBatch() = default;

void RenameBatch::MakeJournal() {
  journal_ = std::make_unique<RenameJournal>(mover_);
  folder_ = JournalFolder(folderError_);
}

void RenameBatch::MakeJournalEarly() {
  if (policy_ == JournalPolicy::kNone) return;
  MakeJournal();
  if (!folder_.empty()) journal_->CreateEarly(folder_);
}

bool RenameBatch::Open(const std::vector<Row>& rows, const BatchNaming& naming) {
  if (policy_ == JournalPolicy::kNone) return true;
  std::vector<PlannedMove> plan = PlanOfRows(rows);
  std::vector<std::string> madeBases = MadeBasesOf(rows);
  if (plan.empty() && madeBases.empty()) {
    journal_.reset();  // removes a file made early
    return true;
  }
  // A journal made early is kept, with the folder found then.
  if (!journal_) MakeJournal();
  if (!OpenBatch(*journal_, std::move(plan), folder_, folderError_, naming, error_, madeBases)) {
    // With the journal gone Mover() gives the plain mover, so a true returned here means the moves
    // go unrecorded.
    journal_.reset();
    return policy_ == JournalPolicy::kGoOnWithout;
  }
  if (policy_ == JournalPolicy::kGoOnWithout) whileWritten_ = std::make_unique<WhileWritten>(*journal_, mover_);
  return true;
}

FileMover& RenameBatch::Mover() {
  // Asked first, as `journal_` is set too when this wraps it.
  if (whileWritten_) return *whileWritten_;
  if (journal_) return *journal_;
  return mover_;
}

bool RenameBatch::Close() { return journal_ == nullptr || journal_->Close(error_); }

}  // namespace quillory
