#pragma once

#include <cstddef>
#include <string>

namespace quillory {

// The longest name, in bytes of the file system's own encoding, that a file in `folder` (a
// path, with or without its closing separator; empty for the current folder) may bear.
std::size_t FileNameLimit(const std::string& folder);

}  // namespace quillory
