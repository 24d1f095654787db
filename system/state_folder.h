#pragma once

#include <functional>
#include <string>

namespace quillory {

// Reads one variable of the environment; null when unset.
using Environment = std::function<const char*(const char* name)>;

// The program's folder for a user's state, after the system's convention:
// $XDG_STATE_HOME/quillory (else ~/.local/state/quillory), %LOCALAPPDATA%\Quillory on
// Windows. Only absolute variables count: a relative one would mean a different folder from
// every working folder. Empty, with `error`, when none is named.
std::string StateFolder(const Environment& environment, std::string& error);

// The variable's folder without closing separators; empty when unset or not absolute.
std::string AbsoluteFolderOf(const Environment& environment, const char* name);

}  // namespace quillory
