#pragma once

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>  // DROPFILES

#include <string>
#include <vector>

// A drop handle as the shell makes it: a DROPFILES header, then the ANSI names, each
// NUL-terminated, and a final NUL. DragFinish frees it.
HDROP MakeHandMadeDrop(const std::vector<std::string>& ansiNames);
