#include "apps/win32/journaled_rename.h"

#include <memory>
#include <string>

#include "journal/dialog_journal.h"

namespace {

// The journal's mover while it can be written, the plain one after.
class JournalWhileWritten : public FileMover {
 public:
  JournalWhileWritten(RenameJournal& journal, FileMover& plain) : journal_(journal), plain_(plain) {}
  MoveError Move(const char* from, const char* to) override {
    return Either([&](FileMover& mover) { return mover.Move(from, to); });
  }
  MoveError MoveUnchanged(const char* from, const char* to, const FileIdentity& read) override {
    return Either([&](FileMover& mover) { return mover.MoveUnchanged(from, to, read); });
  }
  void EndBatch() override { journal_.EndBatch(); }  // the journal's mover is the plain one

 private:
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

}  // namespace

void RenameJournaled(Win32DialogPorts& win32) {
  char format[kFormatTextSize];
  win32.formatBox.ReadText(format, kFormatTextSize);
  std::string error;
  // The encoding of the ANSI code page is the command line's default, named by no name.
  std::unique_ptr<RenameJournal> journal =
      OpenDialogJournal(win32.mover, win32.table, win32.codec, {format, ""}, error);
  if (journal == nullptr) {
    OnRenameCommand(win32.ports);
    return;
  }
  JournalWhileWritten mover(*journal, win32.mover);
  DialogPorts& own = win32.ports;
  DialogPorts journaled{own.table, own.formatBox,      own.renameButton, mover,
                        own.codec, own.renameObserver, own.load,         own.names};
  OnRenameCommand(journaled);
  journal->Close(error);
}
