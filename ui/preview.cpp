#include "ui/preview.h"

#include <cstring>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "tags/folder_separator.h"
#include "ui/file_list.h"
#include "ui/name_limits.h"
#include "ui/status_texts.h"

namespace {

bool IsReplacedInName(unsigned char c) {
  return c < 0x20 || std::strchr("\\/:*?\"<>|", c) != nullptr;
}

// File names cannot hold these; a shown name thus never leads out of its folder.
void ReplaceUnsafeCharacters(char* name) {
  for (char* c = name; *c != '\0'; ++c) {
    if (IsReplacedInName(static_cast<unsigned char>(*c))) *c = '_';
  }
}

const char* FormatStatus(FormatResult result) {
  switch (result) {
    case FormatNoField: return kStatusFormatInvalid;
    case FormatSomeMissing: return kStatusSomeMissing;
    default: return kStatusNothingFound;
  }
}

// Column 1 of an entry: the new name (written into newName) or a status text.
const char* PreviewText(const SpcTag& entry, const char* format, char* newName) {
  if (entry.source != SourceSpc && entry.source != SourceSpcExtended) return kStatusNotSpc;
  if (IsNameCut(entry)) return kStatusNameCut;
  FormatResult result = FormatNewName(entry, newName, format, kNewNameRoom);
  if (result != FormatOk) return FormatStatus(result);
  char* end = CopyString(newName + std::strlen(newName), kNewNameSuffix);
  std::size_t folderLength = AfterLastChar(entry.path, kFolderSeparator) - entry.path;
  if (folderLength + static_cast<std::size_t>(end - newName) >= kMaxPath) return kStatusTooLong;
  ReplaceUnsafeCharacters(newName);
  return newName;
}

}  // namespace

void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton) {
  bool enable = false;
  table.RemoveAllRows();
  char format[kFormatTextSize];
  formatBox.ReadText(format, kFormatTextSize);
  int row = 0;
  for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next, ++row) {
    char newName[kNewNameBufferSize];
    table.AddRow(row, AfterLastChar(entry->path, kFolderSeparator));
    const char* text = PreviewText(*entry, format, newName);
    if (text == newName) enable = true;
    table.SetColumn1(row, text);
  }
  table.FitColumns();
  renameButton.SetEnabled(enable);
}
