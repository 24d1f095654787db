#pragma once

#include <string>

#include "tags/spc_tag.h"

// One entry of the file list: the record, with the file system's name of its file kept
// beside it. Entries are made and freed only by the file list.

// A new entry for the dropped file, loaded: `engineName` is the name as the engine sees it
// (in `path`, cut to 255 characters), `fileSystemName` the name it is opened by. Null when
// no memory is to be had. Touches nothing shared, so any thread may load any entry.
SpcTag* NewLoadedEntry(const std::string& fileSystemName, const std::string& engineName);

void DeleteEntry(SpcTag* entry);

// The name the file system knows an entry's file by (its `path` is the engine's text).
const char* FileSystemNameOf(const SpcTag& entry);

// True when the entry's full name did not fit `path` and is held cut.
bool IsNameCut(const SpcTag& entry);
