#pragma once

#include <string>
#include <vector>

#include "system/file_mover.h"
#include "system/name_codec.h"

namespace quillory {

class TextStore;

// What the file list, the preview and the renaming need of a platform. Each platform
// implements these once; the logic in core/ is written against them alone.

// A drop of files: how many, the full name of each (as the file system knows it), release.
class Drop {
 public:
  virtual ~Drop() = default;
  virtual int Count() = 0;
  virtual std::string NameAt(int index) = 0;
  // False when file `index`'s name reached the program only as a look-alike (a wide name
  // the code page cannot hold): it names another file, or none, and is never opened.
  virtual bool IsNameExact(int) { return true; }
  virtual void Release() = 0;
  // Whether NameAt and IsNameExact may be asked from several threads at once, each index once.
  virtual bool NamesOnAnyThread() const { return false; }
};

// The two-column list: column 0 the current name, column 1 the new name or a status text.
class NameTable {
 public:
  virtual ~NameTable() = default;
  virtual void AddColumn(int column, const char* title, int widthPixels) = 0;
  virtual void RemoveAllRows() = 0;
  virtual void AddRow(int row, const char* column0) = 0;  // row is always the row count
  virtual void SetColumn1(int row, const char* text) = 0;
  // A row of the preview, both columns at once. The texts stay as they are until the rows
  // are next all removed or the preview is made again: a table may point at them instead
  // of holding copies. Column 0 may be the file list's own text, which the next drop frees.
  virtual void AddShownRow(int row, const char* column0, const char* column1) {
    AddRow(row, column0);
    SetColumn1(row, column1);
  }
  // The stores the preview writes this table's texts into, held by the table: they stay
  // until its own rows are next all removed, whatever other tables are previewed meanwhile.
  // Null: stores the preview shares between tables, cleared by its next run for any.
  virtual std::vector<TextStore>* PreviewStores() { return nullptr; }
  // Copies column 1 of `row` into `buffer` (room bytes, NUL included, always terminated).
  virtual void ReadColumn1(int row, char* buffer, int room) = 0;
  virtual void DeleteRow(int row) = 0;
  virtual void FitColumns() = 0;
};

// The rename format's edit box.
class FormatBox {
 public:
  virtual ~FormatBox() = default;
  virtual void ReadText(char* buffer, int room) = 0;  // always terminated
  virtual void SetText(const char* text) = 0;
  virtual void SetLimit(int characters) = 0;
  virtual bool IsModified() = 0;
  virtual void ClearModified() = 0;
};

// The Rename button.
class RenameButton {
 public:
  virtual ~RenameButton() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace quillory
