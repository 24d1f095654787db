#pragma once

#include "ui/ports.h"

// Rebuilds the table from g_fileList with the format box's text; enables Rename exactly
// when some row holds a new name.
void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton,
                    NameCodec& codec);

// Every character that file names cannot hold becomes '_': control characters and
// \ / : * ? " < > |, walking the characters of the codec's code page.
void ReplaceUnsafeCharacters(char* name, NameCodec& codec);
