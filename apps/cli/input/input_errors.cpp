#include "apps/cli/input/input_errors.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "apps/cli/output/terminal_text.h"
#include "core/file_list.h"
#include "core/status_texts.h"
#include "system/file_io.h"
#include "tags/spc_decode.h"
#include "tags/spc_layout.h"
#include "apps/cli/output/say.h"

namespace quillory {

namespace {

// The loader keeps only that the file did not open; opening it again gives the reason.
std::string OpenFailureReason(const char* name) {
  errno = 0;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return errno != 0 ? std::strerror(errno) : "cannot be opened";
  std::fclose(file);
  return "could not be opened while it was read";
}

void ReportUnopenedFile(const char* name, std::ostream& err) {
  err << MessagePrefix() << "cannot open '" << TerminalName(name) << "': " << OpenFailureReason(name) << '\n';
}

}  // namespace

// What a regular file that is no SPC file holds instead, from its first bytes and its size.
std::string ContentsReason(const uint8_t* start, size_t got, int64_t size) {
  if (size >= 0 && size < kMinSpcFileSize) {
    return "it is too short (" + std::to_string(size) + " bytes; an SPC file has at least " +
           std::to_string(kMinSpcFileSize) + ")";
  }
  if (got >= size_t(kSpcSignatureLength) && ClassifyFileStart(start, size) == SourceSaveState) return "it is a ZSNES save state";
  if (got < size_t(kSpcSignatureLength) || ClassifyFileStart(start, size) != SourceSpc) return "it does not begin with the SPC signature";
  return "it changed while it was read";
}

namespace {

std::string FileContentsReason(const ReadOnlyFile& file) {
  uint8_t start[kSpcSignatureLength] = {};
  size_t got = ReadAt(file, 0, start, sizeof start);
  return ContentsReason(start, got, file.size);
}

// The file is looked at again: the loader keeps only what it was recognised as.
std::string NotSpcReason(const char* name) {
  Opened opened = Opened::Failed;
  ReadOnlyFile file = OpenRegularFile(name, &opened);
  if (!file.IsOpen()) {
    if (opened == Opened::Failed) return "it cannot be opened now";
    return IsFolder(name) ? "it is a folder" : "it is not a regular file (a device, a pipe or a socket)";
  }
  std::string reason = FileContentsReason(file);
  CloseFile(file);
  return reason;
}

}  // namespace

namespace {

// A set that could not be read names its member at fault.
void ReportUnreadSet(std::string_view archive, std::string_view member, std::string_view reason, std::ostream& err) {
  err << MessagePrefix() << "'" << TerminalName(archive) << "'";
  if (!member.empty()) err << ": '" << TerminalName(member) << "'";
  err << ": " << reason << "; nothing of the set is read\n";
}

// A member that is no SPC file is told as a file is. True for a set that could not be read.
bool ReportSetRow(const Row& row, std::ostream& err) {
  if (row.set->unread.empty()) return false;
  if (row.set->memberIndex < 0) {
    ReportUnreadSet(row.file, row.set->member, row.set->unread, err);
    return true;
  }
  err << MessagePrefix() << "'" << TerminalName(row.file) << "': '" << TerminalName(row.set->member)
      << "' is not an SPC file: " << row.set->unread << '\n';
  return false;
}

}  // namespace

bool ReportUnopened(const FileListView& entries, std::ostream& err) {
  bool any = false;
  for (const SpcTag& entry : entries) {
    if (auto place = SetPlaceOf(entry); place && place->memberIndex < 0) {
      ReportUnreadSet(place->archive, place->member, SetStatusText(place->status), err);
      any = true;
    }
    if (entry.source != SourceUnreadable) continue;
    ReportUnopenedFile(FileSystemNameOf(entry), err);
    any = true;
  }
  return any;
}

// The rows lie side by side, where a walk of the list would touch every entry once more.
bool ReportUnopened(const std::vector<Row>& rows, std::ostream& err) {
  bool any = false;
  std::unordered_set<std::string_view> told;
  for (const Row& row : rows) {
    if (row.fromSet) {
      any = ReportSetRow(row, err) || any;
      continue;
    }
    if (row.named || row.renamed != kStatusNotSpc || !told.insert(row.file).second) continue;
    if (!row.unopened) {
      err << MessagePrefix() << "'" << TerminalName(row.file) << "' is not an SPC file: " << NotSpcReason(row.file.c_str())
          << '\n';
      continue;
    }
    ReportUnopenedFile(row.file.c_str(), err);
    any = true;
  }
  return any;
}

void ReportFoldersLeftOut(const FolderReport& report, bool allFiles, std::ostream& err) {
  if (report.leftOut > 0) {
    err << MessagePrefix() << "left out " << report.leftOut << (report.leftOut == 1 ? " file" : " files")
        << " of the folders whose name does not end in .spc (--all-files takes every file)\n";
  }
  for (const std::string& folder : report.filesOnlyBelow) {
    err << MessagePrefix() << "the folder '" << TerminalName(folder) << "' holds no " << (allFiles ? "" : ".spc ")
        << "file itself, but its subfolders do: -r takes them in\n";
  }
}

bool ReportUnreadFolders(const std::vector<FolderError>& errors, std::ostream& err) {
  for (const FolderError& error : errors) {
    err << MessagePrefix() << "cannot read the folder '" << TerminalName(error.folder) << "': " << error.reason << '\n';
  }
  return !errors.empty();
}

}  // namespace quillory
