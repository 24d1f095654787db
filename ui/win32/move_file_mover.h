#pragma once

#include <windows.h>

#include "ui/ports.h"

// MoveFileA never replaces an existing file, which is what the renaming relies on.
class MoveFileMover : public FileMover {
 public:
  MoveError Move(const char* fromFullName, const char* toFullName) override;
};

MoveError MoveErrorFromWin32(DWORD error);
