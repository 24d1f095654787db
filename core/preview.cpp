#include "core/preview.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/name_limit.h"
#include "system/path.h"
#include "core/rename_all.h"
#include "core/file_list.h"
#include "core/file_list_view.h"
#include "core/name_limits.h"
#include "core/thread_team.h"
#include "core/status_texts.h"
#include "core/text_store.h"

namespace quillory {

namespace {

constexpr std::size_t kBatchEntries = 8192;

bool IsReplacedInName(unsigned char c) {
  switch (c) {
    case '\\': case '/': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
      return true;
    default:
      return c < 0x20;
  }
}

// Whether the engine's text lost characters of the file system's: each that the code page
// cannot hold became a '?', which no code page uses as a second byte.
bool LosesCharacters(std::string_view engine, std::string_view fileSystem) {
  return std::count(engine.begin(), engine.end(), '?') > std::count(fileSystem.begin(), fileSystem.end(), '?');
}

// Whether the format writes a piece of the file's full name (%1 its name, %0 its folder)
// that the code page cannot hold: that would be a name made of '?' signs.
bool WritesALostName(const SpcTag& entry, const PreviewFormat& format) {
  if (!format.usesFolder && !format.usesName) return false;
  std::string_view engine = entry.path;
  std::string_view fileSystem = FileSystemNameOf(entry);
  std::size_t engineFolder = AfterLastSeparator(entry.path) - entry.path;
  std::size_t fileSystemFolder = RealFolderOf(entry).size();
  return (format.usesName && LosesCharacters(engine.substr(engineFolder), fileSystem.substr(fileSystemFolder))) ||
         (format.usesFolder && LosesCharacters(engine.substr(0, engineFolder), fileSystem.substr(0, fileSystemFolder)));
}

// What an entry shows whatever the format makes of it, or null.
const char* StatusBefore(const SpcTag& entry, const PreviewFormat& preview) {
  if (IsNameInexact(entry)) return kStatusNameUnwritable;
  if (auto place = SetPlaceOf(entry); place && place->memberIndex < 0) return kStatusSetUnreadable;
  if (entry.source != SourceSpc && entry.source != SourceSpcExtended) return kStatusNotSpc;
  if (IsNameCut(entry)) return kStatusNameCut;
  if (WritesALostName(entry, preview)) return kStatusNameOutsideCodePage;
  return nullptr;
}

// Column 1 of an entry: the new name (written into newName) or a status text.
const char* PreviewText(const SpcTag& entry, const PreviewFormat& preview, NameCodec& codec,
                        const NewNameMaker* names, char* newName) {
  if (const char* status = StatusBefore(entry, preview)) return status;
  const char* format = preview.text;
  FormatResult result = names != nullptr ? names->MakeNewName(entry, newName, format, kNewNameRoom)
                                         : FormatNewName(entry, newName, format, kNewNameRoom);
  if (result != FormatOk) return FormatStatusText(result);
  if (newName[0] == '\0') return kStatusNameEmpty;  // ".spc" alone is no name: the file keeps its own
  char* end = CopyString(newName + std::strlen(newName), kNewNameSuffix);
  std::size_t folderLength = AfterLastSeparator(entry.path) - entry.path;
  if (folderLength + static_cast<std::size_t>(end - newName) >= kMaxPath) return kStatusTooLong;
  ReplaceUnsafeCharacters(newName, codec);
  return newName;
}

// Column 0: the file's name, in `path`; null where the name is held cut, which ends in a
// piece of its folder's name.
// A set's member shows the set's name in front of its own ("SET.rsn/ct-101.spc").
const char* ShownName(const SpcTag& entry) {
  if (IsNameCut(entry)) return nullptr;
  if (auto place = SetPlaceOf(entry)) return entry.path + place->engineFolder;
  return AfterLastSeparator(entry.path);
}

// A cut name's own is taken from the name the file system knows it by (into `own`).
const char* CutNameOwn(const SpcTag& entry, NameCodec& codec, std::string& own) {
  own = codec.ToEngine(AfterLastSystemSeparator(FileSystemNameOf(entry)));
  return own.c_str();
}

// A byte of the engine's text is at most three bytes of the file system's UTF-8 (a
// character of a code page lies in the Basic Multilingual Plane; U+FFFD takes three).
constexpr std::size_t kMostBytesForAnEngineByte = 3;

// The file system's limit on one name in each folder, asked once for each.
class NameLimits {
 public:
  std::size_t Of(std::string_view folder) {
    if (last_ != nullptr && folder == last_->first) return last_->second;  // a folder's rows mostly follow each other
    auto [at, isNew] = limits_.try_emplace(std::string(folder), 0);
    if (isNew) at->second = FileNameLimit(at->first);
    last_ = &*at;
    return at->second;
  }

 private:
  std::unordered_map<std::string, std::size_t> limits_;
  const std::pair<const std::string, std::size_t>* last_ = nullptr;
};

// What the limit check needs of a named row, taken on the team: the folder, its hash (a
// row whose folder's hash is the last row's has its folder, and the entry is not touched
// again) and the new name's length.
struct NameToFit {
  std::string_view folder;
  std::size_t folderHash = 0;
  std::size_t length = 0;
};

NameToFit NameToFitOf(const SpcTag& entry, const char* newName) {
  std::string_view folder = RealFolderOf(entry);
  return {folder, std::hash<std::string_view>{}(folder), std::strlen(newName)};
}

// Whether the new name, as the file system would write it, is longer than one name there
// may be. Converted only where the engine's text could be too long.
bool ExceedsNameLimit(const NameToFit& name, const char* newName, std::size_t limit, NameCodec& codec) {
  if (name.length <= limit / kMostBytesForAnEngineByte) return false;
  return name.length > limit || codec.ToFileSystem(newName).size() > limit;
}

}  // namespace

PreviewFormat::PreviewFormat(const char* text)
    : text(text), usesFolder(UsesFieldCode(text, '0')), usesName(UsesFieldCode(text, '1')) {}

PreviewWhileLoading::PreviewWhileLoading(const char* format, NameCodec& codec, const NewNameMaker* names,
                                         int workers)
    : format_((CopyBounded(text_, format, kFormatTextSize), text_)), codec_(codec), names_(names),
      stores_(static_cast<std::size_t>(std::max(workers, 1))) {}

void PreviewWhileLoading::Loaded(SpcTag& entry, std::size_t worker) {
  // A set's members are read after the load: the refresh makes theirs.
  if (worker >= stores_.size() || IsSetToRead(entry)) return;
  TextStore& store = stores_[worker];
  char* newName = store.Room(kNewNameBufferSize);
  const char* text = PreviewText(entry, format_, codec_, names_, newName);
  if (text == newName) store.Keep(std::strlen(newName) + 1);
  KeepLoadedPreview(entry, text);
}

bool PreviewWhileLoading::IsFor(const char* format) const { return std::strcmp(format, text_) == 0; }

void PreviewWhileLoading::HandTextsTo(TextStore& store) {
  for (TextStore& own : stores_) store.Adopt(std::move(own));
}

const char* StatusBeforeFormat(const SpcTag& entry, const char* format) {
  return StatusBefore(entry, PreviewFormat(format));
}

const char* FormatStatusText(FormatResult result) {
  switch (result) {
    case FormatNoField: return kStatusFormatInvalid;
    case FormatSomeMissing: return kStatusSomeMissing;
    default: return kStatusNothingFound;
  }
}

// File names cannot hold these; a shown name thus never leads out of its folder. The code
// page's characters are walked, not its bytes: the second byte of a double-byte character
// is no '\' or '|' even where it has that value. A hidden character (a bidirectional
// control or a zero-width one) is replaced as a control character is, by one '_'.
// A byte the code page leaves undefined goes too, where the names are converted (the
// codec says which).
void ReplaceUnsafeCharacters(char* name, NameCodec& codec) {
  char* out = name;
  for (const char* c = name; *c != '\0';) {
    // A byte below 0x80 is a character of its own in every code page taken, and begins no
    // hidden one: the codec is asked only about the others.
    if (auto byte = static_cast<unsigned char>(*c); byte < 0x80) {
      // DEL is a control where the codec says so (not in the dialog's own rules).
      *out++ = IsReplacedInName(byte) || (byte == 0x7F && codec.HiddenCharacterLength(c) == 1) ? '_' : *c;
      ++c;
      continue;
    }
    if (std::size_t hidden = codec.HiddenCharacterLength(c); hidden > 0) {
      *out++ = '_';
      c += hidden;
      continue;
    }
    std::size_t length = codec.CharacterLength(c);
    if (length == 1 && (IsReplacedInName(static_cast<unsigned char>(*c)) || !codec.IsNameCharacter(c, 1))) {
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
                    NameCodec& codec, int workers, const NewNameMaker* names, PreviewWhileLoading* loaded) {
  bool enable = false;
  table.RemoveAllRows();
  // The texts of the last preview into these stores, which no table points at any more;
  // the new names are written by the thread that makes them into a store of its own, the
  // cut names' own by the caller's thread into the last.
  static std::vector<TextStore> shared;
  std::vector<TextStore>& stores = table.PreviewStores() != nullptr ? *table.PreviewStores() : shared;
  for (TextStore& store : stores) store.Clear();
  char format[kFormatTextSize];
  formatBox.ReadText(format, kFormatTextSize);
  const PreviewFormat preview(format);
  if (loaded != nullptr && !loaded->IsFor(format)) loaded = nullptr;
  // Large batches: the threads are woken a few times only, and what a batch needs beside
  // the stores stays near 200 KB.
  std::vector<const SpcTag*> batch;
  std::vector<const char*> shown;  // column 0 of each entry of the batch
  std::vector<const char*> texts;  // column 1
  std::vector<char> named;         // column 1 holds a new name (not bits: written side by side)
  std::vector<NameToFit> fits;     // what the limit check needs of a named row
  std::optional<SharedTeam> team;  // as large as the first batch needs: a small list starts none
  std::string own;
  NameLimits limits;
  std::optional<std::pair<std::size_t, std::size_t>> lastFolder;  // hash and size of the last named row's folder
  std::size_t lastLimit = 0;                                      // its limit
  int row = 0;
  const FileListView entries = FileListEntries();
  const FileListView::Iterator end = entries.end();
  for (auto entry = entries.begin(); entry != end;) {
    batch.clear();
    for (; entry != end && batch.size() < kBatchEntries; ++entry) batch.push_back(&*entry);
    shown.resize(batch.size());
    texts.resize(batch.size());
    named.resize(batch.size());
    fits.resize(batch.size());
    if (!team) {
      team.emplace(workers, batch.size());
      if (stores.size() < (*team)->Size() + 1) stores.resize((*team)->Size() + 1);
    }
    (*team)->RunNumbered(batch.size(), [&](std::size_t i, std::size_t thread) {
      shown[i] = ShownName(*batch[i]);
      if (const char* made = loaded != nullptr ? LoadedPreviewOf(*batch[i]) : nullptr) {
        texts[i] = made;
        named[i] = HoldsNewName(made);
      } else {
        TextStore& store = stores[thread];
        char* newName = store.Room(kNewNameBufferSize);
        texts[i] = PreviewText(*batch[i], preview, codec, names, newName);
        named[i] = texts[i] == newName;
        if (named[i]) store.Keep(std::strlen(newName) + 1);
      }
      if (named[i]) fits[i] = NameToFitOf(*batch[i], texts[i]);
    });
    for (std::size_t i = 0; i < batch.size(); ++i, ++row) {
      const char* column0 = shown[i] != nullptr ? shown[i] : stores.back().Copy(CutNameOwn(*batch[i], codec, own));
      if (named[i]) {
        // The codec converts on one thread at a time: the name's limit is checked here.
        const std::pair<std::size_t, std::size_t> folder{fits[i].folderHash, fits[i].folder.size()};
        if (lastFolder != folder) lastLimit = limits.Of(fits[i].folder);
        lastFolder = folder;
        if (ExceedsNameLimit(fits[i], texts[i], lastLimit, codec)) {
          texts[i] = kStatusTooLong;
        } else {
          enable = true;
        }
      }
      table.AddShownRow(row, column0, texts[i]);
    }
  }
  if (loaded != nullptr && !stores.empty()) loaded->HandTextsTo(stores.back());
  table.FitColumns();
  renameButton.SetEnabled(enable);
}

}  // namespace quillory
