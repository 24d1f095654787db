#pragma once

#include <string>

#include "system/state_folder.h"

namespace quillory {

// The editor the user chose: $VISUAL, else $EDITOR (an empty one counts as none), else the
// system's own (vi; notepad on Windows).
std::string EditorCommand(const Environment& environment);

// How an editor's run ended.
struct EditorRun {
  enum How { kExited, kKilled, kNotStarted } how = kNotStarted;
  int status = 0;      // kExited: its exit status; kKilled: the signal
  std::string error;   // kNotStarted: why
};

// Runs `command` (an editor's command line, as EditorCommand gives it) on `file`, on this
// terminal, and waits for it. The command is the user's program and its options, never a
// shell's line: on POSIX its words as SplitCommandWords makes them, then the file as one
// more word; on Windows the command line as it stands, then the file quoted. Meanwhile an
// interrupt from the terminal is the editor's to take, not this program's. On POSIX a
// standard input or output that is no terminal is the controlling terminal for the editor,
// where there is one.
EditorRun RunEditor(const std::string& command, const std::string& file);

}  // namespace quillory
