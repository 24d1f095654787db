#include "core/preview.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/path.h"
#include "core/file_list.h"
#include "core/name_limits.h"
#include "core/thread_team.h"
#include "core/status_texts.h"

namespace {

// Entries whose new names are made side by side at a time: their buffers stay near 130 KB.
constexpr std::size_t kBatchEntries = 512;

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

// Column 0: the file's name, in `path`; null where the name is held cut, which ends in a
// piece of its folder's name.
const char* ShownName(const SpcTag& entry) {
  return IsNameCut(entry) ? nullptr : AfterLastChar(entry.path, kFolderSeparator);
}

// A cut name's own is taken from the name the file system knows it by (into `own`).
const char* CutNameOwn(const SpcTag& entry, NameCodec& codec, std::string& own) {
  own = codec.ToEngine(AfterLastChar(FileSystemNameOf(entry), kFolderSeparator));
  return own.c_str();
}

}  // namespace

// File names cannot hold these; a shown name thus never leads out of its folder. The code
// page's characters are walked, not its bytes: the second byte of a double-byte character
// is no '\\' or '|' even where it has that value. A hidden character (a bidirectional
// control or a zero-width one) is replaced as a control character is, by one '_'.
void ReplaceUnsafeCharacters(char* name, NameCodec& codec) {
  char* out = name;
  for (const char* c = name; *c != '\0';) {
    if (std::size_t hidden = codec.HiddenCharacterLength(c); hidden > 0) {
      *out++ = '_';
      c += hidden;
      continue;
    }
    std::size_t length = codec.CharacterLength(c);
    if (length == 1 && IsReplacedInName(static_cast<unsigned char>(*c))) {
      *out++ = '_';
      ++c;
    } else {
      for (std::size_t i = 0; i < length; ++i) *out++ = *c++;
    }
  }
  *out = '\0';
  // A name that begins with a dot is hidden where that is the rule.
  if (kLeadingDotHides && name[0] == '.') name[0] = '_';
}

void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton,
                    NameCodec& codec, int workers) {
  bool enable = false;
  table.RemoveAllRows();
  char format[kFormatTextSize];
  formatBox.ReadText(format, kFormatTextSize);
  const std::size_t batchSize = workers > 1 ? kBatchEntries : 1;
  std::optional<ThreadTeam> team;  // as large as the first batch needs: a small list starts none
  std::vector<const SpcTag*> batch;
  std::vector<const char*> shown;  // column 0 of each entry of the batch
  std::vector<const char*> texts;  // column 1
  std::vector<char> newNames;      // kNewNameBufferSize bytes for each entry of the batch
  int row = 0;
  std::string own;
  for (const SpcTag* entry = g_fileList; entry != nullptr;) {
    batch.clear();
    for (; entry != nullptr && batch.size() < batchSize; entry = entry->next) batch.push_back(entry);
    shown.resize(batch.size());
    texts.resize(batch.size());
    newNames.resize(batch.size() * kNewNameBufferSize);
    if (!team) team.emplace(workers, batch.size());
    team->Run(batch.size(), [&](std::size_t i) {
      shown[i] = ShownName(*batch[i]);
      texts[i] = PreviewText(*batch[i], format, codec, &newNames[i * kNewNameBufferSize]);
    });
    for (std::size_t i = 0; i < batch.size(); ++i, ++row) {
      table.AddRow(row, shown[i] != nullptr ? shown[i] : CutNameOwn(*batch[i], codec, own));
      if (texts[i] == &newNames[i * kNewNameBufferSize]) enable = true;
      table.SetColumn1(row, texts[i]);
    }
  }
  table.FitColumns();
  renameButton.SetEnabled(enable);
}
