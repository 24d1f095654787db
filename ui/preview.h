#pragma once

#include "ui/ports.h"

// Rebuilds the table from g_fileList with the format box's text; enables Rename exactly
// when some row holds a new name.
void RefreshPreview(FormatBox& formatBox, NameTable& table, RenameButton& renameButton);
