#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

// Writes `bytes` into the file open as `fd` (empty, or truncated), then sets its time of
// last change to `modified` when given, and closes it; false, with the reason.
bool WriteOpenFileOver(int fd, std::string_view bytes, std::string& error, const uint64_t* modified);

}  // namespace quillory
