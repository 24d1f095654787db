#pragma once

#include "tags/spc_tag.h"
#include "ui/ports.h"

// Head of the file list of the last drop, in drop order; null when empty.
extern SpcTag* g_fileList;

// Frees the previous list and builds a new one from the drop, loading every file once.
void AddDroppedFiles(Drop& drop, NameCodec& codec);

// Frees every entry; g_fileList becomes null.
void FreeFileList();

// The name the file system knows an entry's file by (its `path` is the engine's text).
const char* FileSystemNameOf(const SpcTag& entry);

// True when the entry's full name did not fit `path` and is held cut.
bool IsNameCut(const SpcTag& entry);
