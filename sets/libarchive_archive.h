#pragma once

#include <memory>

#include "sets/set_reader.h"
#include "system/file_io.h"

namespace quillory {

// 7z and zip, by libarchive.
std::unique_ptr<ArchiveReader> OpenLibarchiveArchive(const ReadOnlyFile& file, SetStatus* status);

}  // namespace quillory
