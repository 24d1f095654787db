#pragma once

// One rename batch for every face: the command line's rename, the windows' Rename command
// and undo. A face plans its rows, checks them, opens the batch (its journal, as the face's
// policy says), moves the files in place or into folders, and closes it; every row's
// outcome reaches one observer as soon as it is known.
//
//   std::vector<Row> rows = RowsOfTable(ports.table, ports.codec);  // or a face's own rows
//   RefuseDeviceNames(rows);                                        // the checks, in this order
//   SettleClashes(rows, rules, ClashRule::kSkip, codec);
//   RenameBatch batch(mover, JournalPolicy::kRefuse);
//   if (!batch.Open(rows, naming)) return;                          // refused: nothing moved
//   MoveInPlace(ports, rows, batch.Mover(), ClashRule::kSkip, &observer);  // or MoveIntoFolders
//   bool kept = batch.Close();                                      // false: the journal was cut
//
// A new way of performing (files made rather than moved) is one more Move... function that
// takes the batch's mover and journal and tells the same observer.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "batch/clash_rule.h"
#include "batch/clashes.h"
#include "batch/duplicates.h"
#include "batch/row.h"
#include "core/renamer_dialog.h"
#include "journal/dialog_journal.h"
#include "journal/rename_journal.h"
#include "journal/undo_journal.h"
#include "system/folder_walk.h"

namespace quillory {

// What a face does when the journal of its batch cannot be written.
enum class JournalPolicy {
  kRefuse,       // nothing moves (then, or after the journal stopped): the command line, the Qt window
  kGoOnWithout,  // the files move without it: the Windows dialog, which shows nothing of the journal
  kNone,         // no journal is kept (rename --no-journal)
};

// Told of every row of a batch, in the rows' order, as soon as its outcome is known (a
// row that moves right after its move).
class BatchObserver {
 public:
  virtual ~BatchObserver() = default;
  virtual void RowDone(std::size_t index, const Row& row) = 0;
};

// An observer that is one function.
class RowDoneFunction : public BatchObserver {
 public:
  using Function = std::function<void(std::size_t index, const Row& row)>;
  explicit RowDoneFunction(Function function) : function_(std::move(function)) {}
  void RowDone(std::size_t index, const Row& row) override { function_(index, row); }

 private:
  Function function_;
};

// --- Planning and checking the rows ---

// The moves of the rows that hold a name, in the order the renaming moves them; a row
// whose new name is its own moves nothing and is left out (a batch of such rows leaves no
// journal), and so is a set's member, whose file is made, not moved.
std::vector<PlannedMove> PlanOfRows(const std::vector<Row>& rows);

// The folders below which the rows' files are made (sets' members), each once.
std::vector<std::string> MadeBasesOf(const std::vector<Row>& rows);

// The rows of a dialog's list, which pair with g_fileList's entries in order, as the
// Rename command reads them.
std::vector<Row> RowsOfTable(NameTable& table, NameCodec& codec);

// Told of a row whose column 1 a check changed, and its text now.
using RowChanged = std::function<void(std::size_t index, const std::string& column1)>;

// A new name that is a device's here ("CON.spc" on Windows) would make a file no other
// program can open: such a row gets the status instead, and its file stays where it is.
// The names are looked at on `workers` threads; `changed` is told on the caller's.
void RefuseDeviceNames(std::vector<Row>& rows, const RowChanged& changed = {}, int workers = 1);

// Each named row whose file repeats another row's contents becomes its duplicate and keeps
// its place (column 1: the duplicate's status). Returns how many.
int KeepDuplicates(std::vector<Row>& rows, const ContentRules& rules, const RowChanged& changed = {});

struct ClashCount {
  int marked = 0;      // rows that clash
  int numbered = 0;    // rows numbered apart (kSuffix)
  int duplicates = 0;  // rows that became duplicates of the files bearing their new names
};

// Marks the rows that clash and, under kSuffix, numbers them apart. With `contents`, a row
// whose new name a file of its very contents bears becomes that file's duplicate (kept in
// place) instead of a clash.
ClashCount SettleClashes(std::vector<Row>& rows, const ClashRules& rules, ClashRule rule, NameCodec& codec,
                         const RowChanged& changed = {}, const ContentRules* contents = nullptr);

// Game folders: every row's new name made again from `format` with the format's own
// separators as folders, below `into` (a full name with its separator) or else the file's
// own folder; the rows pair with g_fileList's entries. A face's table keeps what the dialog
// made: such rows are moved by MoveIntoFolders.
void PlanFolders(std::vector<Row>& rows, const char* format, const std::string& into, NameCodec& codec,
                 const NewNameMaker* names = nullptr);

// A preview of a batch into folders tells the folders it would make: at the first row
// that needs each.
void NoteFoldersToMake(std::vector<Row>& rows);

// --- The journal, as the face's policy says ---

class RenameBatch {
 public:
  // The batch's files are moved by `mover`, through the journal while it is written.
  RenameBatch(FileMover& mover, JournalPolicy policy);
  ~RenameBatch();
  RenameBatch(const RenameBatch&) = delete;
  RenameBatch& operator=(const RenameBatch&) = delete;

  // Starts making the journal's file while the rows are still being planned.
  void MakeJournalEarly();
  // Opens the journal of the rows' moves before the first of them: none where no row
  // moves. False when it cannot be written and the policy refuses: then nothing may move,
  // and Folder() and Error() say why.
  bool Open(const std::vector<Row>& rows, const BatchNaming& naming);
  // The mover for the batch's files; under kGoOnWithout the plain one once the journal failed.
  FileMover& Mover();
  RenameJournal* Journal() { return journal_.get(); }  // null when none is kept
  // Writes the journal's end; false when it could not be written (then, under kRefuse,
  // nothing moved after that), Error() saying why.
  bool Close();

  const std::string& Folder() const { return folder_; }  // the journal's folder; empty when unknown
  const std::string& Error() const { return error_; }
  std::string JournalPath() const { return journal_ ? journal_->Path() : ""; }  // empty: none kept

 private:
  class WhileWritten;
  void MakeJournal();

  FileMover& mover_;
  JournalPolicy policy_;
  std::unique_ptr<RenameJournal> journal_;
  std::unique_ptr<WhileWritten> whileWritten_;
  std::string folder_;
  std::string folderError_;
  std::string error_;
};

// --- Performing ---

// Moves every named row's file inside its own folder by the dialog's Rename command over
// `ports` with `mover`; the rows pair with g_fileList's entries and the ports' table.
// Each row's outcome is recorded in it and told to `observer` (may be null).
void MoveInPlace(const DialogPorts& ports, std::vector<Row>& rows, FileMover& mover, ClashRule rule,
                 BatchObserver* observer);

// Moves every named row's file into its folders (Row::base, Row::elements), made where
// missing, each journaled in `journal` (may be null) before it is made; `walkMover` must be
// the mover below `mover`.
void MoveIntoFolders(std::vector<Row>& rows, RenameJournal* journal, WalkMover& walkMover, FileMover& mover,
                     ClashRule rule, BatchObserver* observer);

// --- Sets: their members made as new files ---

// A set's entry gives its row the set's fields (Row::fromSet and those beside it); false for
// a file's entry.
bool TakeSetPlace(const SpcTag& entry, Row& row);

// The rows of sets' members, which pair with g_fileList's entries in order: each named one
// made below its base in its elements, the folder named after its set and its name (with
// `folders` the format's folders, which ApplyFolders-like planning gave them, stay);
// `allFiles`: a member that is no SPC file too, under its own name made safe, in the folder
// named after its set even with `folders`. A non-empty `into` (a full name with its
// separator) holds that folder instead of the set's own folder.
void PlaceSetRows(std::vector<Row>& rows, NameCodec& codec, bool folders, bool allFiles, const std::string& into = "");

// The folder a set's entry lies in, with its separator; empty for a file's entry.
std::string SetFolderOf(const SpcTag& entry);

// Makes every named row of a set (Row::fromSet) as a new file of its member's bytes, in its
// folders (Row::base, Row::elements) made where missing, each folder and file journaled in
// `journal` (may be null) before it is made; the set is never changed. Each set is read
// once, one member's bytes in memory at a time. A set that cannot be read whole, or whose
// member is not what the preview read, makes nothing: the files made of it so far go again,
// and its rows say why. Nothing is told to an observer: the rows' moves, which follow, tell
// every row in order (MoveIntoFolders passes the sets' rows by; MoveInPlace is given a
// MadeFilesMover).
// A row whose name is taken is tried all the same: its file is never made over another.
void MakeFromSets(std::vector<Row>& rows, RenameJournal* journal);

// The mover of a batch in place once its sets' files are made: a set's row "moves" as its
// file was made, and nothing else is asked of `mover` for it; every other row moves by it.
class MadeFilesMover : public FileMover {
 public:
  MadeFilesMover(const std::vector<Row>& rows, FileMover& mover);
  MoveError Move(const char* fromFullName, const char* toFullName) override;
  MoveError MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) override;
  void EndBatch() override { mover_.EndBatch(); }

 private:
  FileMover& mover_;
  std::map<std::string, std::deque<MoveError>> made_;  // by new full name, in the rows' order
};

// --- Undo ---

// The rows an undo of `batch` shows before it starts: each move it may take back, the
// last first, then each file and folder the batch made, then each playlist it rewrote, in
// the names of `codec`.
std::vector<Row> UndoRows(const Batch& batch, NameCodec& codec);

// Takes `batch` back through `journal` (opened and locked by its reader) as UndoJournal
// does; each outcome becomes rows[index] and is told to `observer`.
UndoRun UndoIntoRows(JournalFile& journal, const Batch& batch, FileMover& mover, NameCodec& codec,
                     std::vector<Row>& rows, BatchObserver& observer, std::string& error,
                     const std::function<void()>& started = {});

// The same for the journal at `path`, opened here.
UndoRun UndoIntoRows(const std::string& path, const Batch& batch, FileMover& mover, NameCodec& codec,
                     std::vector<Row>& rows, BatchObserver& observer, std::string& error);

}  // namespace quillory
