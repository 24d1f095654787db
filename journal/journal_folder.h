#pragma once

#include <string>

#include "system/state_folder.h"

namespace quillory {

// Where the journals of the batches live, after the platform's convention for a user's
// state: $XDG_STATE_HOME/quillory/journal (else ~/.local/state/...), and
// %LOCALAPPDATA%\Quillory\journal on Windows. Empty, with `error`, when none is named.
std::string JournalFolder(const Environment& environment, std::string& error);

// The same from the process's own environment.
std::string JournalFolder(std::string& error);

}  // namespace quillory
