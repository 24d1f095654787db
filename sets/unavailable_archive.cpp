// No reader of archives is built here: every set is told to be unpacked first.
#include "sets/open_archive.h"

namespace quillory {

std::unique_ptr<ArchiveReader> OpenArchive(const ReadOnlyFile&, std::string_view, SetStatus* status, std::string*) {
  *status = SetStatus::Unavailable;
  return nullptr;
}

}  // namespace quillory
