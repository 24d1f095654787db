#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillory {

// Files a batch makes (a playlist) or writes again (a playlist it rewrote), and their
// removal or restoring by undo, each only while the file is the one the batch left.

enum class Making { kMade, kExists, kFailed };

// Makes `fullName` holding `bytes` (its mode from the umask), never replacing a file nor
// following a link in its place; kFailed removes what was made, with the reason in `error`.
Making MakeNewFile(const std::string& fullName, std::string_view bytes, std::string& error);

// Writes `bytes` over the whole of the regular file `fullName`; false, with the reason.
// With `modified`, its time of last change is then set to it (as FileIdentity keeps it): a
// file written back as it was is the file it was.
bool WriteFileOver(const std::string& fullName, std::string_view bytes, std::string& error,
                   const uint64_t* modified = nullptr);

// Removes the file `fullName`; false, with the reason.
bool RemoveFile(const std::string& fullName, std::string& error);

}  // namespace quillory
