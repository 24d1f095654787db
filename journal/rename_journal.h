#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "system/journal_file.h"
#include "journal/journal_lines.h"
#include "core/ports.h"

namespace quillory {

// One move the batch is about to try, full names as the file system knows them.
struct PlannedMove {
  std::string from;
  std::string to;
  std::string base = {};  // --folders: the folder `to` lies below; empty: `from`'s own
  bool companion = false;  // a file along with the songs
};

// A file mover that journals a batch: no move is tried before its intent is on disk, and
// its outcome follows. The plan's intents go to disk in stages that grow, each flushed
// once: the first before Open returns, the others by a thread of their own while the
// moves of the stages before them are done; a move waits until its stage is on disk. A
// move the plan did not foresee gets an intent and a flush of its own; a "move" of a file to
// its own name changes nothing and is not journaled. The journal is locked from its making
// to the end of the batch, so that no undo takes it back while it runs.
class RenameJournal : public FileMover {
 public:
  // `firstStage`: the intents on disk before the first move; enough that their moves last
  // about as long as a flush of the next stage.
  RenameJournal(FileMover& mover, std::vector<PlannedMove> plan = {}, size_t firstStage = 1024);
  ~RenameJournal() override;
  RenameJournal(const RenameJournal&) = delete;
  RenameJournal& operator=(const RenameJournal&) = delete;

  // Starts making the journal's file in `folder`, and flushing its entry there, on a thread
  // of its own while the batch is being planned; Open then waits for it. A journal never
  // opened removes its file.
  void CreateEarly(const std::string& folder);
  void SetPlan(std::vector<PlannedMove> plan) { plan_ = std::move(plan); }
  // Creates the journal in `folder` (unless made early) and writes the header and the first
  // stage of intents to disk; false (nothing may move) when it cannot.
  bool Open(const std::string& folder, const BatchHeader& header, std::string& error);
  MoveError Move(const char* fromFullName, const char* toFullName) override;
  // Journaled as Move; the look at the file is the inner mover's, after the intent.
  MoveError MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) override;
  void EndBatch() override { mover_.EndBatch(); }
  // --folders: `folder` is about to be made; false (it must not be) when that is not on disk.
  bool RecordFolder(const std::string& folder);
  // `file` is about to be made holding bytes of `size` and `hash`; false (it must not be)
  // when that is not on disk.
  bool RecordMadeFile(const std::string& file, uint64_t size, uint64_t hash);
  // The same for files made one after another (a set's members), all on disk at once.
  struct MadeFile {
    std::string file;
    uint64_t size = 0;
    uint64_t hash = 0;
  };
  bool RecordMadeFiles(const std::vector<MadeFile>& files);
  // What became of it: made, or not (its name was taken meanwhile, it could not be written,
  // or its set failed and it went again).
  void RecordMadeFileDone(const std::string& file, bool made);
  // `file` is about to be rewritten from `old` (its time of last change `modified`) to
  // bytes of `size` and `hash`; false (it must not be) when that is not on disk.
  bool RecordRewrittenFile(const std::string& file, const std::string& old, uint64_t modified, uint64_t size,
                           uint64_t hash);
  // It was made by another between the look and the making: an undo must leave it.
  void RecordFolderExisted(const std::string& folder);
  // Writes the outcomes not yet written, and the end of the batch with what it did; a batch
  // that surely changed nothing (each move refused with the files left as they were, no
  // folder made) leaves no journal.
  bool Close(std::string& error);

  const std::string& Path() const { return path_; }
  // Set once the journal could not be written: from then on nothing moves.
  const std::string& WriteError() const { return writeError_; }
  // The plan's intents on disk so far, from the first.
  size_t IntentsOnDisk() const { return onDisk_; }

 private:
  bool CreateFile(const std::string& folder, std::string& error);
  bool WaitUntilCreated(const std::string& folder, std::string& error);
  // `read`: the identity the file must still have; null when none is asked.
  MoveError JournaledMove(const char* from, const char* to, const FileIdentity* read);
  bool FindInPlan(const char* from, const char* to);  // on a match, next_ is its index
  bool WriteIntents(size_t begin, size_t end, std::string& error);
  void WriteLaterStages(size_t begin);  // the stages' thread
  bool WaitUntilOnDisk(size_t index);
  void StopStages();
  bool Append(const std::string& text, std::string& error);
  bool WriteBlock(size_t atLeast);
  bool WriteAndSync();
  uint64_t UnpackedCount() const;  // the made files still there that are a set's members

  FileMover& mover_;
  std::vector<PlannedMove> plan_;
  size_t firstStage_;
  JournalFile file_;
  std::mutex appending_;  // one append at a time: the outcomes and the stages share the file
  std::string path_;
  std::string pending_;    // outcome lines not yet written
  size_t next_ = 0;        // the plan's next move
  bool followsPlan_ = true;
  uint64_t extraMoves_ = 0;  // moves outside the plan, numbered after it
  uint64_t moved_ = 0;       // outcomes told: moved
  uint64_t told_ = 0;        // outcomes told in all
  std::set<std::string> madeFiles_;  // the files made and still there
  std::set<std::string> members_;    // the files journaled as a set's members
  bool changedNothing_ = true;  // no move or folder that an undo could have to take back
  std::string writeError_;
  bool opened_ = false;  // the header is written

  std::thread creating_;      // CreateEarly's
  bool createdEarly_ = false;
  std::string createError_;  // set by creating_, read once it is joined

  // Shared with the stages' thread.
  std::thread stages_;
  std::mutex mutex_;
  std::condition_variable stageDone_;
  std::atomic<size_t> onDisk_{0};  // the plan's intents on disk, from the first
  std::atomic<bool> stagesFailed_{false};
  std::atomic<bool> stop_{false};
  std::string stagesError_;  // under mutex_
};

}  // namespace quillory
