/*
 * Goes over the file list once to gather full names and folders, finds the folder they share, then
 * goes over the names again to build one note per entry. The second pass has to wait for the
 * first, since each row's folder is cut relative to the shared one.
 */
#include "apps/qt/row_notes.h"

#include <QFile>

#include "core/file_list_view.h"
#include "journal/batch_header.h"
#include "journal/journal_lines.h"
#include "system/path.h"

namespace quillory {

namespace {

// The file system's bytes as the desktop shows a name.
QString Shown(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

}  // namespace

ListNotes NotesOfEntries() {
  std::vector<std::string> names, folders;
  std::vector<bool> notSpc;
  for (const SpcTag& entry : FileListEntries()) {
    names.push_back(FileSystemNameOf(entry));
    std::string folder = FolderOf(names.back());
    if (folders.empty() || folder != folders.back()) folders.push_back(folder);  // folder by folder
    notSpc.push_back(entry.source != SourceSpc && entry.source != SourceSpcExtended);
  }
  ListNotes notes;
  std::string common = CommonFolderOf(folders);
  notes.commonFolder = Shown(common);
  // Closed so that the cut below starts after the separator: with common "/m/" and folder "/m/a/"
  // it takes 5 - 3 - 1 = 1 character, "a".
  if (!common.empty() && !IsFolderSeparator(common.back())) common += kFolderSeparator;
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string folder = FolderOf(names[i]);
    // The part below the common folder, without its closing separator.
    std::string below = folder.size() > common.size() ? folder.substr(common.size(), folder.size() - common.size() - 1)
                                                      : std::string(".");
    notes.rows.Add({Shown(below), Shown(names[i]), {}, notSpc[i]});
  }
  return notes;
}

}  // namespace quillory
