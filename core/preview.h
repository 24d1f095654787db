#pragma once

#include "core/new_name_maker.h"
#include "core/ports.h"
#include "format/format_new_name.h"

namespace quillory {

// Rebuilds the table from g_fileList with the format box's text; enables Rename exactly
// when some row holds a new name. The new names are made by up to `workers` threads (the
// codec's CharacterLength asked from several at once); the table is filled on the caller's.
// `names`, when given, makes the new names in place of the format engine.
void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton,
                    NameCodec& codec, int workers = 1, const NewNameMaker* names = nullptr);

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
