#include "core/rename_all.h"

#include <string>
#include <string_view>

#include "format/strings.h"
#include "system/path.h"
#include "core/file_list.h"
#include "core/name_limits.h"

namespace quillory {

std::string_view RealFolderOf(const SpcTag& entry) {
  if (auto place = SetPlaceOf(entry)) return place->unpackFolder;
  const char* name = FileSystemNameOf(entry);
  return std::string_view(name, AfterLastSystemSeparator(name) - name);
}

std::string NewFullNameOf(const SpcTag& entry, const char* newName, NameCodec& codec) {
  return std::string(RealFolderOf(entry)) + codec.ToFileSystem(newName);
}

void RenameAll(NameTable& table, RenameButton& renameButton, FileMover& mover, NameCodec& codec,
               RenameObserver* observer) {
  renameButton.SetEnabled(false);
  int row = 0;
  for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next) {
    char rowText[kMaxPath];
    table.ReadColumn1(row, rowText, kMaxPath);
    ++row;
    if (!HoldsNewName(rowText)) continue;
    std::string newFullName = NewFullNameOf(*entry, rowText, codec);
    // The preview replaced separators in the engine's text; a code page could still
    // bring one (or a NUL) back in the conversion.
    MoveError error = MoveNameInvalid;
    if (IsPlainFileName(std::string_view(newFullName).substr(RealFolderOf(*entry).size()), codec)) {
      error = mover.MoveUnchanged(FileSystemNameOf(*entry), newFullName.c_str(), ReadIdentityOf(*entry));
    }
    if (error == MoveOk) {
      --row;  // the rows below move up: the next entry pairs with this index again
      table.DeleteRow(row);
    }
    if (observer != nullptr) observer->OnMove(*entry, rowText, error);
  }
  mover.EndBatch();
  table.FitColumns();
}

}  // namespace quillory
