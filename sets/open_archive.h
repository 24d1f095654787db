#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sets/set_reader.h"
#include "system/file_io.h"

namespace quillory {

// A reader of the archive open in `file` (which stays open, and the caller's, until the
// reader is gone), chosen by the name's extension: RAR for .rsn and .rar, the others for .7z
// and .zip. Null with why (`failedMember` naming the member at fault, where one is).
std::unique_ptr<ArchiveReader> OpenArchive(const ReadOnlyFile& file, std::string_view name, SetStatus* status,
                                           std::string* failedMember);

}  // namespace quillory
