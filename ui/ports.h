#pragma once

#include <cstddef>
#include <string>

// What the file list, the preview and the renaming need of a platform. Each platform
// implements these once; the logic in ui/ is written against them alone.

// A drop of files: how many, the full name of each (as the file system knows it), release.
class Drop {
 public:
  virtual ~Drop() = default;
  virtual int Count() = 0;
  virtual std::string NameAt(int index) = 0;
  virtual void Release() = 0;
};

// The two-column list: column 0 the current name, column 1 the new name or a status text.
class NameTable {
 public:
  virtual ~NameTable() = default;
  virtual void AddColumn(int column, const char* title, int widthPixels) = 0;
  virtual void RemoveAllRows() = 0;
  virtual void AddRow(int row, const char* column0) = 0;  // row is always the row count
  virtual void SetColumn1(int row, const char* text) = 0;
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

enum MoveError {
  MoveOk = 0,
  MoveTargetExists,
  MoveSourceMissing,
  MoveAccessDenied,
  MoveNameTooLong,
  MoveNameInvalid,  // the new name would not be a plain name in the file's folder
  MoveFailed,
};

// Moves a file to a new full name, failing rather than replacing anything that exists.
class FileMover {
 public:
  virtual ~FileMover() = default;
  virtual MoveError Move(const char* fromFullName, const char* toFullName) = 0;
};

// Converts between the file system's names and the engine's 8-bit text (a code page).
// Where the two are the same (the ANSI Win32 calls), both directions copy.
class NameCodec {
 public:
  virtual ~NameCodec() = default;
  // A character the code page cannot hold becomes '?'.
  virtual std::string ToEngine(const std::string& fileSystemName) = 0;
  virtual std::string ToFileSystem(const std::string& engineText) = 0;
  // Bytes of the engine's character at `text` (NUL-terminated, not at its end): 2 for a
  // double-byte character of the code page, else 1. A second byte may look like ASCII
  // ('\' or '|' in Shift_JIS) and is no character of its own.
  virtual std::size_t CharacterLength(const char* text) = 0;
};
