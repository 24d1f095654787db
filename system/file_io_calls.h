#pragma once

#include <cstdint>

#include "system/file_io.h"

namespace quillory {

// The calls of file_io.cpp that each system makes its own way; one source file per system.

// A folder held open to open files relative to it; -1 where it cannot be, or where the
// system has no such calls.
std::intptr_t OpenFolder(const char* folder);
void CloseFolder(std::intptr_t folder);
// `name` (no separator in it) in the open `folder`, as OpenRegularFile.
ReadOnlyFile OpenRegularFileIn(std::intptr_t folder, const char* name, Opened* opened);

}  // namespace quillory
