#pragma once

#include <string>
#include <vector>

#include "cli/journal/journal_file.h"
#include "cli/journal/journal_lines.h"
#include "ui/ports.h"

// One move the batch is about to try, full names as the file system knows them.
struct PlannedMove {
  std::string from;
  std::string to;
};

// A file mover that journals a batch: no move is tried before its intent is on disk, and
// its outcome follows. The plan's intents all go to disk first, with one flush; a move the
// plan did not foresee gets an intent and a flush of its own.
class RenameJournal : public FileMover {
 public:
  // `workers`: threads that read the files' identities (1: the caller's alone).
  RenameJournal(FileMover& mover, std::vector<PlannedMove> plan, int workers = 1);

  // Creates the journal in `folder` and writes the header and every planned intent to disk;
  // false (nothing may move) when it cannot.
  bool Open(const std::string& folder, const BatchHeader& header, std::string& error);
  MoveError Move(const char* fromFullName, const char* toFullName) override;
  // Writes the outcomes not yet written.
  bool Close(std::string& error);

  const std::string& Path() const { return path_; }
  // Set once the journal could not be written: from then on nothing moves.
  const std::string& WriteError() const { return writeError_; }

 private:
  bool CreateFile(const std::string& folder, std::string& error);
  bool FindInPlan(const char* from, const char* to);  // on a match, next_ is its index
  bool WriteBlock(size_t atLeast);
  bool WriteAndSync();

  FileMover& mover_;
  std::vector<PlannedMove> plan_;
  int workers_;
  JournalFile file_;
  std::string path_;
  std::string pending_;    // lines not yet written
  size_t next_ = 0;        // the plan's next move
  bool followsPlan_ = true;
  uint64_t extraMoves_ = 0;  // moves outside the plan, numbered after it
  std::string writeError_;
};
