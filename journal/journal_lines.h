#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/journal_file.h"
#include "core/ports.h"

namespace quillory {

// A batch's journal is JSON Lines: the batch's header first, then for every move its intent
// (on disk before the move is tried) and later its outcome, and the batch's end with what
// it did; an undo appends its beginning, one line for every move it takes back or cannot,
// and its end with what the batch has left. A reader that wants only what a batch did
// reads the first line and the last.

inline constexpr int kJournalVersion = 1;

struct BatchHeader {
  int version = kJournalVersion;
  std::string time;
  std::string folder;                // the folder the batch ran from
  std::vector<std::string> folders;  // every folder a file moved in, each with its separator
  std::vector<std::string> bases;    // --folders: the folders new names begin in (none before)
  // The same folders with symbolic links resolved, one for each (none in older journals):
  // the folder a link named stays reachable when the link is gone.
  std::vector<std::string> realFolders;
  std::string format;                // the engine's text
  std::string encoding;
  uint64_t count = 0;                // the moves planned
  // The tidy options the names were made with; a journal written before them had none.
  bool trim = false;
  uint64_t pad = 0;
  std::string textCase;              // "", "lower", "upper" or "title"
  std::vector<std::pair<std::string, std::string>> replacements;  // engine's text, in order
};

// What a batch did: moves made, moves tried but never told (a batch cut short), and of
// those the files an undo has moved back.
struct BatchSummary {
  uint64_t moved = 0;
  uint64_t untold = 0;
  uint64_t restored = 0;
  uint64_t made = 0;  // files made (a set's members, playlists); none in older journals
  uint64_t unpacked = 0;  // of those, a set's members; none in journals before kinds were told
};

// What a made file is: a journal written before kinds were told has neither.
enum class MadeKind { kUntold, kMember, kPlaylist };

std::string HeaderLine(const BatchHeader& header);
// `companion`: a file that goes along with the songs, whose name is no SPC file's.
std::string IntentLine(uint64_t number, const std::string& from, const std::string& to,
                       const FileIdentity& identity, bool companion = false);
std::string OutcomeLine(uint64_t number, MoveError error);
std::string EndLine(const std::string& time, const BatchSummary& summary);
// `cutLine`: the number of a last line cut short that the undo ends with a line end (0: none).
std::string UndoBeginLine(const std::string& time, int cutLine = 0);
std::string UndoneLine(uint64_t number, bool moved, const char* error);
std::string UndoEndLine(const std::string& time, const BatchSummary& summary);
// --folders: a folder about to be made (on disk before it is), one found made by another
// meanwhile, and an undo's removal of one.
std::string FolderLine(const std::string& folder);
std::string FolderExistedLine(const std::string& folder);
std::string FolderRemovedLine(const std::string& folder, bool removed);

// A file the batch makes (a playlist), on disk before it is made with the size and hash of
// the bytes it is to hold, and an undo's removal of it.
std::string MadeFileLine(const std::string& file, uint64_t size, uint64_t hash, MadeKind kind);
std::string MadeFileRemovedLine(const std::string& file, bool removed);
// What became of a made file's making: `made` false when its name was taken and nothing
// was made, which an undo must then leave alone.
std::string MadeFileDoneLine(const std::string& file, bool made);
// A playlist the batch rewrote, on disk before it is: its bytes and time of last change
// before, the size and hash of what it is to hold; an undo's writing back of it.
std::string RewrittenFileLine(const std::string& file, const std::string& old, uint64_t modified, uint64_t size,
                              uint64_t hash);
std::string RewrittenFileRestoredLine(const std::string& file, bool restored);

// One move as the journal tells it.
struct JournalMove {
  enum Outcome { kUnknown, kMoved, kNotMoved };  // unknown: the batch ended before telling
  enum Undo { kNotTried, kRestored, kLeft };
  uint64_t number = 0;
  std::string from, to;
  FileIdentity identity;
  Outcome outcome = kUnknown;
  Undo undo = kNotTried;
  bool companion = false;  // a file along with the songs: its name need not be an SPC file's
};

// A folder the batch made, as the journal tells it.
struct MadeFolder {
  enum Undo { kNotTried, kRemoved, kKept };
  std::string path;  // with its separator
  bool made = true;  // false: another made it between the look and the making
  Undo undo = kNotTried;
};

// A file the batch made, as the journal tells it: removed by undo only while it holds what
// the batch wrote.
struct MadeFileEntry {
  enum Undo { kNotTried, kRemoved, kKept };
  std::string path;
  uint64_t size = 0;
  uint64_t hash = 0;
  bool made = true;  // false: its making found the name taken (no such line: it may have been made)
  MadeKind kind = MadeKind::kUntold;
  Undo undo = kNotTried;
};

// A file the batch rewrote, as the journal tells it: written back by undo only while it
// holds what the batch wrote.
struct RewrittenFileEntry {
  enum Undo { kNotTried, kRestored, kKept };
  std::string path;
  std::string old;        // its bytes before
  uint64_t modified = 0;  // its time of last change before
  uint64_t size = 0;      // what the batch wrote
  uint64_t hash = 0;
  Undo undo = kNotTried;
};

struct JournalDamage {
  int line = 0;
  std::string reason;
};

// A journal read back. Lines that are damaged are reported and stand for nothing.
struct Batch {
  bool readable = false;  // the header was read: the moves mean something
  bool started = true;    // false: the header never reached the disk, so nothing moved
  BatchHeader header;
  std::vector<JournalMove> moves;  // in the order of their intents
  std::vector<MadeFolder> folders;  // in the order they were made
  std::vector<MadeFileEntry> madeFiles;  // in the order they were made
  std::vector<RewrittenFileEntry> rewrittenFiles;  // in the order they were rewritten
  std::vector<JournalDamage> damages;
  bool undoBegun = false;
  bool undoFinished = false;
  bool endsWithNewline = true;
  int cutLine = 0;  // a last line cut short, among the damages: what undo looks at the files for
  // Read from its first and last lines alone: `moves` is empty and `summary` says what they did.
  bool summarized = false;
  BatchSummary summary;
};

Batch ParseJournal(const std::string& bytes);

// The batch from the first and the last part of its journal, when its header is whole in
// `head` and the last line of `tail` is a summary (the end of the batch or of an undo);
// false when the whole journal must be read.
bool ParseJournalEnds(const std::string& head, const std::string& tail, Batch& batch);

// Whether a line is damaged beyond a last line cut short, which stands for a write the
// batch or an undo never finished: the undo looks at the files themselves for it.
bool HasDamageBeyondCut(const Batch& batch);

// Whether `path` lies right inside `folder` ("/music/" holds "/music/a.spc") under a plain name.
bool LiesRightIn(const std::string& path, const std::string& folder);

// The folder part of a full name, with its separator; empty when it has none.
std::string FolderOf(const std::string& path);
size_t FolderLengthOf(std::string_view path);  // its length

}  // namespace quillory
