#pragma once

#include "system/file_identity.h"

namespace quillory {

// The identity of `name` in the folder `folderFd` (AT_FDCWD: the working folder), its
// header's hash with it when it is a regular file that can be read. Opened without
// following a symbolic link and without waiting on a FIFO; a name that cannot be opened
// is looked at as it is.
FileIdentity IdentityAt(int folderFd, const char* name);

}  // namespace quillory
