/*
 * Picks the reader from the name alone, without looking at the content.
 */
#include "sets/open_archive.h"

#include "sets/libarchive_archive.h"
#include "sets/rar_archive.h"
#include "system/folder_files.h"

namespace quillory {

std::unique_ptr<ArchiveReader> OpenArchive(const ReadOnlyFile& file, std::string_view name, SetStatus* status,
                                           std::string* failedMember) {
  if (IsFolderSetName(name) || HasExtension(name, ".rar")) return OpenRarArchive(file, status, failedMember);
  // Any other extension ends up here too; `failedMember` is left as it was.
  return OpenLibarchiveArchive(file, status);
}

}  // namespace quillory
