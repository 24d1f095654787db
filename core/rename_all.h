#pragma once

#include <string>
#include <string_view>

#include "tags/spc_tag.h"
#include "core/ports.h"

namespace quillory {

// Whether column 1 of a row holds a new name rather than a status text (or nothing).
inline bool HoldsNewName(const char* column1) { return column1[0] != '\0' && column1[0] != '*'; }

// The folder the entry's file really lies in, with its closing separator; empty when none.
// A set's member's is the folder its file is made in.
std::string_view RealFolderOf(const SpcTag& entry);

// The full name that `newName` (engine text) gives the entry's file: the folder the file
// really lies in, then the new name converted for the file system.
std::string NewFullNameOf(const SpcTag& entry, const char* newName, NameCodec& codec);

// Told of every entry whose row held a new name, whether or not its move succeeded.
class RenameObserver {
 public:
  virtual ~RenameObserver() = default;
  virtual void OnMove(const SpcTag& entry, const char* newName, MoveError error) = 0;
};

// Moves every file whose row holds a new name inside its own folder and deletes the rows
// of the files that moved. Never replaces an existing file.
void RenameAll(NameTable& table, RenameButton& renameButton, FileMover& mover, NameCodec& codec,
               RenameObserver* observer = nullptr);

}  // namespace quillory
