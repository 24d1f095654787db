#include "ui/preview.h"

#include <cstring>
#include <string>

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

const char* FormatStatus(FormatResult result) {
  switch (result) {
    case FormatNoField: return kStatusFormatInvalid;
    case FormatSomeMissing: return kStatusSomeMissing;
    default: return kStatusNothingFound;
  }
}

// Column 1 of an entry: the new name (written into newName) or a status text.
const char* PreviewText(const SpcTag& entry, const char* format, NameCodec& codec, char* newName) {
  if (entry.source != SourceSpc && entry.source != SourceSpcExtended) return kStatusNotSpc;
  if (IsNameCut(entry)) return kStatusNameCut;
  FormatResult result = FormatNewName(entry, newName, format, kNewNameRoom);
  if (result != FormatOk) return FormatStatus(result);
  char* end = CopyString(newName + std::strlen(newName), kNewNameSuffix);
  std::size_t folderLength = AfterLastChar(entry.path, kFolderSeparator) - entry.path;
  if (folderLength + static_cast<std::size_t>(end - newName) >= kMaxPath) return kStatusTooLong;
  ReplaceUnsafeCharacters(newName, codec);
  return newName;
}

// Column 0: the file's name. A name held cut ends in a piece of its folder's name, so its
// own is taken from the name the file system knows it by (into `own`).
const char* OwnName(const SpcTag& entry, NameCodec& codec, std::string& own) {
  if (!IsNameCut(entry)) return AfterLastChar(entry.path, kFolderSeparator);
  own = codec.ToEngine(AfterLastChar(FileSystemNameOf(entry), kFolderSeparator));
  return own.c_str();
}

}  // namespace

// File names cannot hold these; a shown name thus never leads out of its folder. The code
// page's characters are walked, not its bytes: the second byte of a double-byte character
// is no '\' or '|' even where it has that value.
void ReplaceUnsafeCharacters(char* name, NameCodec& codec) {
  for (char* c = name; *c != '\0';) {
    std::size_t length = codec.CharacterLength(c);
    if (length == 1 && IsReplacedInName(static_cast<unsigned char>(*c))) *c = '_';
    c += length;
  }
}

void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton,
                    NameCodec& codec) {
  bool enable = false;
  table.RemoveAllRows();
  char format[kFormatTextSize];
  formatBox.ReadText(format, kFormatTextSize);
  int row = 0;
  std::string own;
  for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next, ++row) {
    char newName[kNewNameBufferSize];
    table.AddRow(row, OwnName(*entry, codec, own));
    const char* text = PreviewText(*entry, format, codec, newName);
    if (text == newName) enable = true;
    table.SetColumn1(row, text);
  }
  table.FitColumns();
  renameButton.SetEnabled(enable);
}
