#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends the paths of a list, one a line, to `names`. Empty lines name nothing; a CR in
// front of the line's end (a list written on Windows) is not part of the path.
void SplitNameList(std::string_view list, std::vector<std::string>& names);

// Reads the list named `listName` ("-": standard input). False, with the system's reason,
// when it cannot be read.
bool ReadNameList(const std::string& listName, std::vector<std::string>& names, std::string& reason);
