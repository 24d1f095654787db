/*
 * Builds the complete header from plan, naming and made bases before handing both to the journal,
 * whose opening result is passed on.
 */
#include "journal/dialog_journal.h"

#include "journal/batch_header.h"

#include <set>

namespace quillory {

bool OpenBatch(RenameJournal& journal, std::vector<PlannedMove> plan, const std::string& folder,
               const std::string& folderError, const BatchNaming& naming, std::string& error,
               const std::vector<std::string>& madeBases) {
  BatchHeader header = MakeBatchHeader(plan, naming.engineFormat, naming.encoding);
  // Going through a set again keeps the bases sorted and free of duplicates.
  std::set<std::string> bases(header.bases.begin(), header.bases.end());
  bases.insert(madeBases.begin(), madeBases.end());
  header.bases.assign(bases.begin(), bases.end());
  RecordTidyOptions(naming.tidy, header);
  if (naming.atFilesFolder) {
    std::string common = CommonFolderOf(header.folders);
    if (!common.empty()) header.folder = common;  // files on two drives share none
  }
  // Moves the plan away, so the header must be built from it earlier.
  journal.SetPlan(std::move(plan));
  if (folder.empty()) {
    error = folderError;
    return false;
  }
  return journal.Open(folder, header, error);
}

}  // namespace quillory
