#pragma once

#include <vector>

#include "tags/spc_tag.h"
#include "core/drop_loading.h"
#include "core/file_entry.h"
#include "core/ports.h"

namespace quillory {

// Head of the file list of the last drop, in drop order; null when empty.
extern SpcTag* g_fileList;

// Frees the previous list and builds a new one from the drop, loading every file once
// (on `options.workers` threads; the list itself is built on the caller's thread).
void AddDroppedFiles(Drop& drop, NameCodec& codec, const LoadOptions& options = {});

// The entries of the list AddDroppedFiles built, in its order; null when g_fileList is
// no longer that list (freed, or a list made by hand).
const std::vector<const SpcTag*>* KeptFileListOrder();

// Frees every entry; g_fileList becomes null.
void FreeFileList();

// Leaves the list to the process's end, which is near: g_fileList stays as it is, and
// nothing of it is freed any more (a later drop makes a new list all the same).
void LeaveFileListToExit();

}  // namespace quillory
