/*
 * Condenses a planned batch into the header its journal opens with. Source folders and bases pass
 * through sets, so the header lists each once and in sorted order. The common-folder search works
 * on the folder list built here, and the tidy options are copied into an already made header.
 */
#include "journal/batch_header.h"

#include <algorithm>
#include <chrono>
#include <set>

#include "journal/journal_lines.h"
#include "journal/journal_time.h"
#include "system/path.h"
#include "system/journal_file.h"

namespace quillory {

BatchHeader MakeBatchHeader(const std::vector<PlannedMove>& plan, const std::string& engineFormat,
                            const std::string& encoding) {
  std::set<std::string> folders;
  std::set<std::string> bases;
  std::string last;
  for (const PlannedMove& move : plan) {
    if (!move.base.empty()) bases.insert(move.base);
    // Skips the set for a run of files from one folder; the set still drops a folder that returns
    // later.
    if (LiesRightIn(move.from, last)) continue;  // files come folder by folder
    last = FolderOf(move.from);
    folders.insert(last);
  }
  BatchHeader header;
  header.time = JournalTimeText(std::chrono::system_clock::now());
  header.folder = CurrentFolder();
  header.folders.assign(folders.begin(), folders.end());
  header.bases.assign(bases.begin(), bases.end());
  // A folder named through a symbolic link is journaled by where the link leads too.
  for (const std::string& folder : header.folders) header.realFolders.push_back(RealFolder(folder));
  // Empty means no link was involved; otherwise entry i belongs to folders[i], and undo relies on
  // equal sizes.
  if (header.realFolders == header.folders) header.realFolders.clear();
  header.format = engineFormat;
  header.encoding = encoding;
  header.count = plan.size();
  return header;
}

std::string CommonFolderOf(const std::vector<std::string>& folders) {
  if (folders.empty()) return "";
  std::string common = FolderOf(folders.front());
  for (const std::string& folder : folders) {
    while (!common.empty() && folder.compare(0, common.size(), common) != 0) {
      // The closing separator goes first, so FolderOf climbs a level: "/a/b/" against "/a/c/"
      // becomes "/a/", returned as "/a".
      common = FolderOf(common.substr(0, common.size() - 1));
    }
  }
  const bool root = std::count_if(common.begin(), common.end(), IsFolderSeparator) <= 1;
  return root ? common : common.substr(0, common.size() - 1);
}

void RecordTidyOptions(const TidyOptions& options, BatchHeader& header) {
  header.trim = options.trim;
  header.pad = static_cast<uint64_t>(options.pad);
  header.textCase = TextCaseName(options.textCase);
  header.replacements.clear();
  for (const Replacement& replacement : options.replacements) {
    header.replacements.emplace_back(replacement.from, replacement.to);
  }
}

}  // namespace quillory
