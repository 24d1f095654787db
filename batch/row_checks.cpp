/*
 * Reads the preview table into rows and settles their new names before the moves: device names are
 * refused, duplicates marked, clashes counted or numbered apart, and missing folders noted. The
 * steps share one vector of rows, and a row whose `named` is cleared drops out of the planned
 * moves. Changes to the shown text are told through `changed`, which may be empty.
 */
#include <algorithm>
#include <unordered_set>

#include "batch/batch.h"
#include "core/file_list_view.h"
#include "core/name_limits.h"
#include "core/rename_all.h"
#include "core/status_texts.h"
#include "core/thread_team.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

std::vector<Row> RowsOfTable(NameTable& table, NameCodec& codec) {
  std::vector<Row> rows;
  int index = 0;
  for (const SpcTag& entry : FileListEntries()) {
    char text[kMaxPath];
    table.ReadColumn1(index++, text, kMaxPath);
    Row& row = rows.emplace_back();
    row.renamed = text;
    row.named = HoldsNewName(text);
    row.file = FileSystemNameOf(entry);
    row.read = ReadIdentityOf(entry);
    if (row.named) row.newFile = NewFullNameOf(entry, text, codec);
    row.unopened = entry.source == SourceUnreadable;
    // Comes after `file` is set, as it replaces that with the archive for a set's row.
    TakeSetPlace(entry, row);
  }
  return rows;
}

namespace {

// Whether any piece of a new name (its folders, into folders, and its file name) is a
// device's name here.
bool HoldsADeviceName(const std::string& renamed) {
  // Turned round twice: false from EveryPathElement means some piece is a device's name.
  return !EveryPathElement(renamed, [](std::string_view name) { return !IsDeviceNameHere(name); });
}

}  // namespace

void RefuseDeviceNames(std::vector<Row>& rows, const RowChanged& changed, int workers) {
  // char, not bool: vector<bool> packs its elements, and workers writing neighbours would race.
  // The rows themselves change in the loop after, on one thread, so `changed` is called in row
  // order.
  std::vector<char> devices(rows.size(), 0);
  ParallelFor(rows.size(), workers, [&](std::size_t index) {
    devices[index] = rows[index].named && HoldsADeviceName(rows[index].renamed);
  });
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (!devices[index]) continue;
    Row& row = rows[index];
    row.named = false;
    row.renamed = kStatusNewNameDevice;
    row.newFile.clear();
    if (changed) changed(index, row.renamed);
  }
}

namespace {

// A duplicate's file stays where it is: its new name is only shown.
void TellDuplicates(const std::vector<Row>& rows, const RowChanged& changed) {
  // Goes through all the rows, so duplicates marked by an earlier step are told again.
  for (std::size_t index = 0; changed && index < rows.size(); ++index) {
    if (!rows[index].duplicateOf.empty()) changed(index, kStatusDuplicate);
  }
}

}  // namespace

int KeepDuplicates(std::vector<Row>& rows, const ContentRules& rules, const RowChanged& changed) {
  int marked = MarkDuplicates(rows, rules);
  if (marked > 0) TellDuplicates(rows, changed);
  return marked;
}

ClashCount SettleClashes(std::vector<Row>& rows, const ClashRules& rules, ClashRule rule, NameCodec& codec,
                         const RowChanged& changed, const ContentRules* contents) {
  ClashCount count;
  count.marked = MarkClashes(rows, rules);
  if (contents != nullptr) count.duplicates = MarkDuplicatesOfFiles(rows, *contents);
  if (count.duplicates > 0) TellDuplicates(rows, changed);
  // A duplicate stays where it is, so it no longer counts as a clash: 5 marked with 2 duplicates
  // leave 3.
  count.marked -= count.duplicates;
  if (count.marked == 0 || rule == ClashRule::kSkip) return count;
  for (std::size_t index : SuffixClashes(rows, rules, codec)) {
    if (changed) changed(index, rows[index].renamed);
  }
  count.numbered = static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.suffixed; }));
  return count;
}

void NoteFoldersToMake(std::vector<Row>& rows) {
  std::unordered_set<std::string> noted;
  for (Row& row : rows) {
    if (!row.named) continue;
    std::string folder = row.foldered->base;
    // The last element is the file's name, no folder. Base "/m/" with "A", "B" and "x.spc" checks
    // "/m/A", then "/m/A/B"; a missing folder is noted only in the first row that needs it.
    for (size_t e = 0; e + 1 < row.foldered->elements.size(); ++e) {
      folder += row.foldered->elements[e];
      folder += kFolderSeparator;
      if (!IdentityOf(folder.substr(0, folder.size() - 1)).known && noted.insert(folder).second) {
        row.foldered.Edit().folders.push_back(folder);
      }
    }
  }
}

}  // namespace quillory
