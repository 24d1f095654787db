#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "system/file_identity.h"

namespace quillory {

// Why a row's new full name cannot be its alone.
enum class Clash : uint8_t {
  kNone,
  kWithRow,   // another row wants it too
  kWithFile,  // a file that is not the row's own bears it
};

// What became of a row's file in its batch.
enum class RowOutcome : uint8_t {
  kNotMoved,  // not moved: not tried (yet), or its move failed (`error`, `reason` say why)
  kMoved,
  kKeptName,  // its new name was its own: done, with nothing moved
  kSkipped,   // not moved as its clash was to be skipped: no failure
};

// A part of a row that few rows have, kept apart so that the others take no room for it:
// read as empty where a row has none, made at its first change. Copied with its row.
template <typename Part>
class RowPart {
 public:
  RowPart() = default;
  RowPart(const RowPart& other) : part_(other.part_ ? std::make_unique<Part>(*other.part_) : nullptr) {}
  RowPart& operator=(const RowPart& other) {
    if (this != &other) part_ = other.part_ ? std::make_unique<Part>(*other.part_) : nullptr;
    return *this;
  }
  RowPart(RowPart&&) noexcept = default;
  RowPart& operator=(RowPart&&) noexcept = default;

  const Part& operator*() const { return part_ ? *part_ : Empty(); }
  const Part* operator->() const { return &**this; }
  Part& Edit() {
    if (!part_) part_ = std::make_unique<Part>();
    return *part_;
  }

 private:
  static const Part& Empty() {
    static const Part empty;
    return empty;
  }
  std::unique_ptr<Part> part_;
};

// --folders: the folder the new name's folders begin in (with its separator), the
// elements below it (each folder, then the name; file system names), and the folders
// its move made (preview: would make), full names.
struct RowFolders {
  std::string base;
  std::vector<std::string> elements;
  std::vector<std::string> folders;
};

// What a set's row has beside its archive: `member` the member's name in it (UTF-8; for a
// set that could not be read, the member at fault, if any), `memberIndex` its place among
// the set's members (-1 for the set itself), `unread` why the row is no SPC file or the set
// could not be read; `memberSize` and `memberHash` are what was read of the member, which
// its unpacking holds the set to.
struct RowOfSet {
  std::string member;
  std::string unread;
  int64_t memberSize = 0;
  uint64_t memberHash = 0;
  int memberIndex = -1;
};

// One row of the preview, kept beyond the renaming (which deletes the rows of moved files),
// with what became of its file. Its fields lie by size, so that a drop's rows take little room.
struct Row {
  std::string original;      // column 0: the file name, engine text
  std::string renamed;       // column 1: the new name, or a status text beginning with '*'
  std::string file;          // the full name as the file system has it
  std::string newFile;       // the new full name on the file system, for a named row
  // A duplicate: the full name of the file whose contents it repeats (another row's, or the
  // one its new name names); the row keeps its place and its new name is only shown.
  std::string duplicateOf;
  // --folders: where the new name's folders go, in `foldered`.
  RowPart<RowFolders> foldered;
  // A set's row (`fromSet`): `file` is the archive; the rest in `set`.
  RowPart<RowOfSet> set;
  FileIdentity read;         // the file whose tags were read: a move holds the name to it
  std::size_t folderLength = 0;  // engine characters of the folder in front of `original`
  const char* reason = nullptr;  // why it was not moved, when the mover was not asked
  const char* encoding = nullptr;  // the code page its tag was read in, where each file's is chosen
  MoveError error = MoveFailed;  // the outcome of its move, once the renaming has told it
  Clash clash = Clash::kNone;
  RowOutcome outcome = RowOutcome::kNotMoved;
  bool named = false;        // column 1 holds a new name
  bool unopened = false;     // the file could not be opened to be read
  bool suffixed = false;     // numbered out of its clash
  bool folder = false;  // an undo's row of a folder the batch made, not of a file
  bool fromSet = false;
  bool made = false;    // a row of a file the batch makes (a playlist), not of a song
  bool companion = false;  // a file beside the songs that goes along with them, or stays
  bool rewritten = false;  // a playlist among them, rewritten to the songs' new names
  bool unpacked = false;  // a set's member whose file was made

  bool Moved() const { return outcome == RowOutcome::kMoved; }
  // It held a name and its file did not get it, for no reason the batch allows.
  bool Failed() const { return named && outcome == RowOutcome::kNotMoved; }
};

}  // namespace quillory
