#include "apps/cli/edit/edit_rows.h"

#include <algorithm>
#include <unordered_map>

#include "apps/cli/output/rows_output.h"
#include "apps/cli/output/terminal_text.h"
#include "core/foldered_name.h"
#include "journal/journal_lines.h"
#include "core/status_texts.h"
#include "system/file_io.h"
#include "system/name_limit.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

// Column 1 of a row the user left, in the dialog's table alone, so that its Rename command
// passes the row by; the row itself shows the file's own name.
constexpr char kLeftByEdit[] = "* Left as it is";

// Whether a status row's file may be given a name: never one the program knows only by a
// cut or inexact name, nor a folder or a device, nor a set's member (sets are not unpacked).
bool MayBeNamed(const Row& row) {
  if (row.unopened || row.fromSet || row.renamed == kStatusNameCut || row.renamed == kStatusNameUnwritable) {
    return false;
  }
  if (row.renamed != kStatusNotSpc) return true;
  Opened opened = Opened::Failed;
  ReadOnlyFile file = OpenRegularFile(row.file.c_str(), &opened);
  CloseFile(file);
  return opened == Opened::Regular;
}

std::string OwnName(const Row& row) { return AfterLastSystemSeparator(row.file.c_str()); }

std::string_view Text(const char* status) { return std::string_view(status).substr(2); }  // without "* "

bool HoldsADeviceName(const std::vector<std::string>& elements) {
  return std::any_of(elements.begin(), elements.end(), [](const std::string& name) { return IsDeviceNameHere(name); });
}

// The file system's limit on a name in each folder, asked once for each.
class FolderLimits {
 public:
  std::size_t Of(const std::string& folder) {
    auto [at, isNew] = limits_.try_emplace(folder, 0);
    if (isNew) at->second = FileNameLimit(folder);
    return at->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> limits_;
};

}  // namespace

std::vector<ListedRow> ListedRowsOf(const std::vector<Row>& rows, NameCodec& codec, const std::string& here) {
  const bool severalFolders = !rows.empty() && FromSeveralFolders(rows);
  std::vector<ListedRow> listed;
  listed.reserve(rows.size());
  for (const Row& row : rows) {
    ListedRow& item = listed.emplace_back();
    item.named = row.named;
    // A duplicate's name is one it is not to get: its status stands in its place.
    item.name = row.named ? TerminalText(codec, row.renamed) : !row.duplicateOf.empty() ? kStatusDuplicate : row.renamed;
    item.nameable = row.named || MayBeNamed(row);
    std::string converted;
    item.file = row.fromSet ? row.file + '\0' + row.set->member : row.file;
    item.ownName = OwnName(row);
    // A set's member is shown behind its set, as the table shows it.
    item.oldName = row.fromSet ? TerminalText(codec, row.original)
                               : TerminalName(FileSystemNameAsUtf8(item.ownName, converted));
    if (severalFolders) item.folder = TerminalName(ShownFolder(FolderOf(row.file), here));
  }
  return listed;
}

void ApplyEditedRows(const ReadBackList& list, std::vector<Row>& rows, bool folders, NameCodec& codec,
                     std::vector<ListFault>& faults, const quillory::RowChanged& changed) {
  std::vector<Row> edited = rows;
  std::vector<std::size_t> changedRows;
  FolderLimits limits;
  const std::size_t faultsBefore = faults.size();
  for (std::size_t i = 0; i < edited.size() && i < list.rows.size(); ++i) {
    const EditedRow& edit = list.rows[i];
    Row& row = edited[i];
    if (edit.edit == RowEdit::Unchanged) continue;
    changedRows.push_back(i);
    row.duplicateOf.clear();
    if (edit.edit == RowEdit::Left) {
      row.named = false;
      row.outcome = RowOutcome::kKeptName;
      row.renamed = row.original;
      row.newFile.clear();
      if (!row.foldered->elements.empty() || !row.foldered->folders.empty()) {
        row.foldered.Edit().elements.clear();
        row.foldered.Edit().folders.clear();
      }
      row.clash = Clash::kNone;
      row.suffixed = false;
      continue;
    }
    const std::string folder = folders ? row.foldered->base : FolderOf(row.file);
    FolderedName name = MakeTypedName(edit.name, folders, codec, row.folderLength, limits.Of(folder));
    if (name.status == nullptr && HoldsADeviceName(name.elements)) name.status = kStatusNewNameDevice;
    if (name.status != nullptr) {
      faults.push_back({edit.line, "the name cannot be taken: " + std::string(Text(name.status))});
      continue;
    }
    row.named = true;
    row.outcome = RowOutcome::kNotMoved;
    row.renamed = std::move(name.shown);
    row.newFile = folder;
    for (std::size_t e = 0; e < name.elements.size(); ++e) {
      if (e > 0) row.newFile += kFolderSeparator;
      row.newFile += name.elements[e];
    }
    RowFolders& foldered = row.foldered.Edit();
    foldered.elements = folders ? std::move(name.elements) : std::vector<std::string>{};
    foldered.folders.clear();
    row.clash = Clash::kNone;
    row.suffixed = false;
  }
  if (faults.size() != faultsBefore) return;
  rows = std::move(edited);
  for (std::size_t i : changedRows) changed(i, rows[i].named ? rows[i].renamed : kLeftByEdit);
}

void FindRowClashes(const ReadBackList& list, const std::vector<Row>& rows, NameCodec& codec,
                    std::vector<ListFault>& faults) {
  for (std::size_t i = 0; i < rows.size() && i < list.rows.size(); ++i) {
    if (!rows[i].named || rows[i].clash != Clash::kWithRow) continue;
    faults.push_back({list.rows[i].line, "another row's new name is the same here: '" +
                                             TerminalText(codec, rows[i].renamed) + "'"});
  }
}

}  // namespace quillory
