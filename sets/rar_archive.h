#pragma once

#include <memory>
#include <string>

#include "sets/set_reader.h"
#include "system/file_io.h"

namespace quillory {

// RAR 1.5 to 4, solid archives included, by unarr, after the headers' own checks.
std::unique_ptr<ArchiveReader> OpenRarArchive(const ReadOnlyFile& file, SetStatus* status, std::string* failedMember);

}  // namespace quillory
