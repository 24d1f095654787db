#include "system/file_mover.h"

#include "system/file_identity.h"

namespace quillory {

MoveError FileMover::MoveUnchanged(const char* fromFullName, const char* toFullName, const FileIdentity& read) {
  if (!read.known) return Move(fromFullName, toFullName);  // never read: nothing to hold it to
  FileIdentity now = IdentityOf(fromFullName);
  if (!now.known) return MoveSourceMissing;
  if (!SameFile(now, read)) return MoveFileChanged;
  return Move(fromFullName, toFullName);
}

}  // namespace quillory
