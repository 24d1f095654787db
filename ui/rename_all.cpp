/*
 * Walks the file list and the table together, moving each file whose row holds a new name and
 * deleting its row. Other rows stay, and so does every entry of the list.
 */
#include "ui/rename_all.h"

#include <string>

#include "format/strings.h"
#include "tags/folder_separator.h"
#include "ui/file_list.h"
#include "ui/name_limits.h"

std::string NewFullNameOf(const SpcTag& entry, const char* newName, NameCodec& codec) {
  const char* name = FileSystemNameOf(entry);
  // The folder comes from the file system's name, so characters the engine's code page cannot hold
  // survive in it.
  return std::string(name, AfterLastChar(name, kFolderSeparator)) + codec.ToFileSystem(newName);
}

void RenameAll(NameTable& table, RenameButton& renameButton, FileMover& mover, NameCodec& codec,
               RenameObserver* observer) {
  renameButton.SetEnabled(false);
  int row = 0;
  for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next) {
    char rowText[kMaxPath];
    table.ReadColumn1(row, rowText, kMaxPath);
    // With A, B and C listed and only A moved, A, B and C are read from rows 0, 0 and 1.
    ++row;
    if (!HoldsNewName(rowText)) continue;
    std::string newFullName = NewFullNameOf(*entry, rowText, codec);
    MoveError error = mover.Move(FileSystemNameOf(*entry), newFullName.c_str());
    if (error == MoveOk) {
      --row;  // the rows below move up: the next entry pairs with this index again
      table.DeleteRow(row);
    }
    if (observer != nullptr) observer->OnMove(*entry, rowText, error);
  }
  table.FitColumns();
}
