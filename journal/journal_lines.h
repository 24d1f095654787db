#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "system/journal_file.h"
#include "core/ports.h"

// A batch's journal is JSON Lines: the batch's header first, then for every move its intent
// (on disk before the move is tried) and later its outcome; an undo appends its beginning,
// one line for every move it takes back or cannot, and its end.

inline constexpr int kJournalVersion = 1;

struct BatchHeader {
  int version = kJournalVersion;
  std::string time;
  std::string folder;                // the folder the batch ran from
  std::vector<std::string> folders;  // every folder a file moved in, each with its separator
  std::vector<std::string> bases;    // --folders: the folders new names begin in (none before)
  std::string format;                // the engine's text
  std::string encoding;
  uint64_t count = 0;                // the moves planned
  // The tidy options the names were made with; a journal written before them had none.
  bool trim = false;
  uint64_t pad = 0;
  std::string textCase;              // "", "lower", "upper" or "title"
  std::vector<std::pair<std::string, std::string>> replacements;  // engine's text, in order
};

std::string HeaderLine(const BatchHeader& header);
std::string IntentLine(uint64_t number, const std::string& from, const std::string& to,
                       const FileIdentity& identity);
std::string OutcomeLine(uint64_t number, MoveError error);
std::string UndoBeginLine(const std::string& time);
std::string UndoneLine(uint64_t number, bool moved, const char* error);
std::string UndoEndLine(const std::string& time);
// --folders: a folder about to be made (on disk before it is), one found made by another
// meanwhile, and an undo's removal of one.
std::string FolderLine(const std::string& folder);
std::string FolderExistedLine(const std::string& folder);
std::string FolderRemovedLine(const std::string& folder, bool removed);

// One move as the journal tells it.
struct JournalMove {
  enum Outcome { kUnknown, kMoved, kNotMoved };  // unknown: the batch ended before telling
  enum Undo { kNotTried, kRestored, kLeft };
  uint64_t number = 0;
  std::string from, to;
  FileIdentity identity;
  Outcome outcome = kUnknown;
  Undo undo = kNotTried;
};

// A folder the batch made, as the journal tells it.
struct MadeFolder {
  enum Undo { kNotTried, kRemoved, kKept };
  std::string path;  // with its separator
  bool made = true;  // false: another made it between the look and the making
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
  std::vector<JournalDamage> damages;
  bool undoBegun = false;
  bool undoFinished = false;
  bool endsWithNewline = true;
};

Batch ParseJournal(const std::string& bytes);

// Whether `path` lies right inside `folder` ("/music/" holds "/music/a.spc") under a plain name.
bool LiesRightIn(const std::string& path, const std::string& folder);

// The folder part of a full name, with its separator; empty when it has none.
std::string FolderOf(const std::string& path);
