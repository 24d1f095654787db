#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "batch/row.h"
#include "system/folder_files.h"
#include "core/file_list_view.h"

namespace quillory {

// Tells on `err` of every entry of `list` whose file could not be opened, with the system's
// reason, one line each. True when there was one.
bool ReportUnopened(const FileListView& entries, std::ostream& err);
// The same for the rows of a preview, which hold what the entries told; and of every other
// row that shows "* Not an SPC", why not, once a file: too short, no signature, a save
// state, a folder or a device; and of every set that could not be read, why (then true).
bool ReportUnopened(const std::vector<Row>& rows, std::ostream& err);

// Why a file is no SPC file, from its first `got` bytes (up to 28) and its size.
std::string ContentsReason(const uint8_t* start, size_t got, int64_t size);

// The same for folders of the drop that could not be read.
bool ReportUnreadFolders(const std::vector<FolderError>& errors, std::ostream& err);

// Tells how many files the folders left out, and of each folder that held none that was
// taken while its subfolders do (-r would take them).
void ReportFoldersLeftOut(const FolderReport& report, bool allFiles, std::ostream& err);

}  // namespace quillory
