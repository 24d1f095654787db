/*
 * Opens each file by its full name or by its last part in a held folder, with the remembered
 * folder, its handle and its failure flag reset together whenever the folder changes.
 */
#include "system/file_io.h"

#include <cstring>
#include <string_view>

#include "system/file_io_calls.h"
#include "system/path.h"

namespace quillory {

FileOpener::~FileOpener() { ForgetFolder(); }

void FileOpener::ForgetFolder() {
  if (folderHandle_ != -1) CloseFolder(folderHandle_);
  folderHandle_ = -1;
  folderFailed_ = false;
  folder_.clear();
}

ReadOnlyFile FileOpener::Open(const char* name, Opened* opened) {
  const char* separator = std::strrchr(name, kFolderSeparator);
  const char* base = separator == nullptr ? name : separator + 1;
  std::string_view folder(name, static_cast<std::size_t>(base - name));
  if (folder.empty() || *base == '\0') return OpenRegularFile(name, opened);
  if (folder != folder_) {
    // The first file of a run by its full name: a folder of one file costs no more opens.
    ForgetFolder();
    folder_.assign(folder);
    return OpenRegularFile(name, opened);
  }
  if (folderHandle_ == -1 && !folderFailed_) {
    folderHandle_ = OpenFolder(folder_.c_str());
    // A failure is remembered until the folder changes, so a folder that cannot be opened is tried
    // once, not for every file.
    folderFailed_ = folderHandle_ == -1;
  }
  if (folderHandle_ == -1) return OpenRegularFile(name, opened);
  return OpenRegularFileIn(folderHandle_, base, opened);
}

}  // namespace quillory
