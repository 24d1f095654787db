#pragma once

#include <vector>

#include "core/drop_loading.h"
#include "core/new_name_maker.h"
#include "core/ports.h"
#include "core/text_store.h"
#include "format/format_new_name.h"

namespace quillory {

// The format of a refresh, with what it takes from the file's own full name.
struct PreviewFormat {
  explicit PreviewFormat(const char* text);
  const char* text;
  bool usesFolder;
  bool usesName;
};

// A drop's preview made while it loads: each entry's column 1 written, as RefreshPreview
// writes it, by the worker that loaded the entry, for the format the drop began with (the
// load waits on the disk most of the time, and the workers' new names then cost next to
// nothing). The refresh that follows the load takes these texts where its format is the
// same; a refresh without it makes them anew.
class PreviewWhileLoading : public EntryLoaded {
 public:
  // `format` is copied; `codec` and `names` must outlive the load (see RefreshPreview).
  PreviewWhileLoading(const char* format, NameCodec& codec, const NewNameMaker* names, int workers);
  void Loaded(SpcTag& entry, std::size_t worker) override;
  bool IsFor(const char* format) const;
  // Its texts become `store`'s, to live as long as the table that shows them.
  void HandTextsTo(TextStore& store);

 private:
  char text_[kFormatTextSize];
  PreviewFormat format_;
  NameCodec& codec_;
  const NewNameMaker* names_;
  std::vector<TextStore> stores_;  // one for each worker
};

// Rebuilds the table from g_fileList with the format box's text; enables Rename exactly
// when some row holds a new name. The new names are made by up to `workers` threads (the
// codec's CharacterLength asked from several at once); the table is filled on the caller's.
// `names`, when given, makes the new names in place of the format engine.
// `loaded`: the preview its drop's load made, whose texts are taken where it is for the
// format box's text.
void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton,
                    NameCodec& codec, int workers = 1, const NewNameMaker* names = nullptr,
                    PreviewWhileLoading* loaded = nullptr);

// Every character that file names cannot hold becomes '_': control characters, the hidden
// bidirectional and zero-width characters, and \ / : * ? " < > |, walking the characters of
// the codec's code page; so does a leading dot where it would hide the file.
void ReplaceUnsafeCharacters(char* name, NameCodec& codec);

// The status an entry shows whatever `format` makes of it (not an SPC, a name held cut, a
// name of the file's own that the code page lacks), or null.
const char* StatusBeforeFormat(const SpcTag& entry, const char* format);

// The status text of an expansion that gave no name.
const char* FormatStatusText(FormatResult result);

}  // namespace quillory
