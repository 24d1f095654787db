/*
 * Gives each opened row its full name below folders made from the format, by choosing a base
 * folder, asking for the elements below it within that folder's name limit and joining the two.
 */
#include <unordered_map>

#include "batch/batch.h"
#include "core/file_list_view.h"
#include "core/foldered_name.h"
#include "core/rename_all.h"
#include "system/name_limit.h"
#include "system/path.h"

namespace quillory {

void PlanFolders(std::vector<Row>& rows, const char* format, const std::string& into, NameCodec& codec,
                 const NewNameMaker* names) {
  const FileListView entries = FileListEntries();
  auto entry = entries.begin();
  std::unordered_map<std::string, std::size_t> limits;  // each base folder's, asked once
  // Both advance in the header, so a row passed over by `continue` keeps the pairing.
  for (size_t i = 0; i < rows.size() && entry != entries.end(); ++i, ++entry) {
    Row& row = rows[i];
    if (row.unopened) continue;
    // A set's members go below the set's own folder: no folder is named after the set.
    const std::string setFolder = SetFolderOf(*entry);
    RowFolders& foldered = row.foldered.Edit();
    foldered.base = !into.empty() ? into : !setFolder.empty() ? setFolder : NewFullNameOf(*entry, "", codec);
    row.folderLength = codec.ToEngine(foldered.base).size();
    auto [limit, isNew] = limits.try_emplace(foldered.base, 0);
    if (isNew) limit->second = FileNameLimit(foldered.base);
    FolderedName name = MakeFolderedName(*entry, format, codec, row.folderLength, limit->second, names);
    // A status takes the place of the shown name, and `newFile` then stays empty.
    row.named = name.status == nullptr;
    row.renamed = row.named ? std::move(name.shown) : std::string(name.status);
    row.newFile.clear();
    foldered.elements = std::move(name.elements);
    if (!row.named) continue;
    // No separator is put after the base: it must end in one. Base "/m/" with elements "A" and
    // "B.spc" gives "/m/A/B.spc".
    row.newFile = foldered.base;
    for (size_t e = 0; e < foldered.elements.size(); ++e) {
      if (e > 0) row.newFile += kFolderSeparator;
      row.newFile += foldered.elements[e];
    }
  }
}

}  // namespace quillory
