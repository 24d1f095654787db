#pragma once

#include "apps/win32/dialog_ports.h"

namespace quillory {

// The Rename command, journaled as the command line journals it (in the journal folder,
// %LOCALAPPDATA%\Quillory\journal, read by quillory-cli.exe undo). The dialog shows
// nothing of it: where the journal cannot be written, or stops being written, the files
// are renamed without it.
void RenameJournaled(Win32DialogPorts& win32);

}  // namespace quillory
