#include "apps/cli/input/input_errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "apps/cli/output/terminal_text.h"
#include "core/file_list.h"
#include "apps/cli/output/say.h"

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
  err << kMessagePrefix << "cannot open '" << TerminalName(name) << "': " << OpenFailureReason(name) << '\n';
}

}  // namespace

bool ReportUnopened(const FileListView& entries, std::ostream& err) {
  bool any = false;
  for (const SpcTag& entry : entries) {
    if (entry.source != SourceUnreadable) continue;
    ReportUnopenedFile(FileSystemNameOf(entry), err);
    any = true;
  }
  return any;
}

// The rows lie side by side, where a walk of the list would touch every entry once more.
bool ReportUnopened(const std::vector<Row>& rows, std::ostream& err) {
  bool any = false;
  for (const Row& row : rows) {
    if (!row.unopened) continue;
    ReportUnopenedFile(row.file.c_str(), err);
    any = true;
  }
  return any;
}

void ReportFoldersLeftOut(const FolderReport& report, bool allFiles, std::ostream& err) {
  if (report.leftOut > 0) {
    err << kMessagePrefix << "left out " << report.leftOut << (report.leftOut == 1 ? " file" : " files")
        << " of the folders whose name does not end in .spc (--all-files takes every file)\n";
  }
  for (const std::string& folder : report.filesOnlyBelow) {
    err << kMessagePrefix << "the folder '" << TerminalName(folder) << "' holds no " << (allFiles ? "" : ".spc ")
        << "file itself, but its subfolders do: -r takes them in\n";
  }
}

bool ReportUnreadFolders(const std::vector<FolderError>& errors, std::ostream& err) {
  for (const FolderError& error : errors) {
    err << kMessagePrefix << "cannot read the folder '" << TerminalName(error.folder) << "': " << error.reason << '\n';
  }
  return !errors.empty();
}
