#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ports.h"
#include "system/file_identity.h"

namespace quillory {

// Why a row's new full name cannot be its alone.
enum class Clash {
  kNone,
  kWithRow,   // another row wants it too
  kWithFile,  // a file that is not the row's own bears it
};

// What became of a row's file in its batch.
enum class RowOutcome {
  kNotMoved,  // not moved: not tried (yet), or its move failed (`error`, `reason` say why)
  kMoved,
  kKeptName,  // its new name was its own: done, with nothing moved
  kSkipped,   // not moved as its clash was to be skipped: no failure
};

// One row of the preview, kept beyond the renaming (which deletes the rows of moved files),
// with what became of its file.
struct Row {
  std::string original;      // column 0: the file name, engine text
  std::string renamed;       // column 1: the new name, or a status text beginning with '*'
  bool named = false;        // column 1 holds a new name
  std::string file;          // the full name as the file system has it
  std::string newFile;       // the new full name on the file system, for a named row
  FileIdentity read;         // the file whose tags were read: a move holds the name to it
  std::size_t folderLength = 0;  // engine characters of the folder in front of `original`
  bool unopened = false;     // the file could not be opened to be read
  Clash clash = Clash::kNone;
  bool suffixed = false;     // numbered out of its clash
  RowOutcome outcome = RowOutcome::kNotMoved;
  MoveError error = MoveFailed;  // the outcome of its move, once the renaming has told it
  const char* reason = nullptr;  // why it was not moved, when the mover was not asked
  const char* encoding = nullptr;  // the code page its tag was read in, where each file's is chosen
  // A duplicate: the full name of the file whose contents it repeats (another row's, or the
  // one its new name names); the row keeps its place and its new name is only shown.
  std::string duplicateOf;
  // --folders: the folder the new name's folders begin in (with its separator), the
  // elements below it (each folder, then the name; file system names), and the folders
  // its move made (preview: would make), full names.
  std::string base;
  std::vector<std::string> elements;
  std::vector<std::string> folders;
  bool folder = false;  // an undo's row of a folder the batch made, not of a file
  // A set's row (`fromSet`): `file` is the archive, `member` the member's name in it (UTF-8; for a set
  // that could not be read, the member at fault, if any), `memberIndex` its place among the
  // set's members (-1 for the set itself), `unread` why the row is no SPC file or the set
  // could not be read.
  // `memberSize` and `memberHash` are what was read of the member, which its unpacking
  // holds the set to.
  bool fromSet = false;
  std::string member;
  int memberIndex = -1;
  std::string unread;
  bool made = false;    // a row of a file the batch makes (a playlist), not of a song
  bool companion = false;  // a file beside the songs that goes along with them, or stays
  bool rewritten = false;  // a playlist among them, rewritten to the songs' new names
  int64_t memberSize = 0;
  uint64_t memberHash = 0;
  bool unpacked = false;  // a set's member whose file was made

  bool Moved() const { return outcome == RowOutcome::kMoved; }
  // It held a name and its file did not get it, for no reason the batch allows.
  bool Failed() const { return named && outcome == RowOutcome::kNotMoved; }
};

}  // namespace quillory
