#pragma once

#include "system/file_identity.h"
#include "system/file_io.h"
#include "tags/spc_tag.h"

namespace quillory {

// Opens `openName` read-only and decides what it is. For SourceSpc, SourceSpcExtended and
// SourceSaveState `*file` receives the open file, and the caller closes it; otherwise it is
// left closed.
TagSource IdentifySpcFile(const char* openName, ReadOnlyFile* file);

// Recognises and loads one file into `tag`: stores the result in `source` and returns it.
// `path` is the full name as the engine sees it (stored, cut to 255 characters); the file
// itself is opened by `openName`, which differs from `path` only where the file system's
// names are in another encoding than the engine's text, through `opener` (the loading
// thread's own). No file stays open. `read`, when given, receives the identity of the file
// read, for a later look at whether its name still leads to it.
TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName, FileOpener& opener,
                     FileIdentity* read = nullptr);
TagSource LoadSpcTag(SpcTag& tag, const char* path, const char* openName);
inline TagSource LoadSpcTag(SpcTag& tag, const char* path) { return LoadSpcTag(tag, path, path); }

// The same for the bytes of a file held in memory (a set's member): `path` is stored as
// above, and a result of SourceUnknown leaves it unstored.
TagSource LoadSpcTagFromBytes(SpcTag& tag, const char* path, const uint8_t* bytes, int64_t size);

}  // namespace quillory
