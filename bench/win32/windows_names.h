#pragma once

#include <string>
#include <vector>

// The collection's list (UTF-8 POSIX paths, one a line) as the ANSI full names a drop
// from the shell gives under Wine: drive Z:, backslashes, the system's code page.
std::vector<std::string> ReadWindowsNames(const char* listPath);
