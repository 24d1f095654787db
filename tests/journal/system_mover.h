#pragma once

// The system's own no-replace mover, which the journal's tests move real files with.
#ifdef _WIN32
#include "system/win32/move_file_mover.h"
using namespace quillory;
using SystemMover = MoveFileMover;
#else
#include "system/posix/no_replace_mover.h"
using namespace quillory;
using SystemMover = NoReplaceMover;
#endif
