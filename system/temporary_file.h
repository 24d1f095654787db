#pragma once

#include <string>
#include <string_view>

namespace quillory {

// A new file in the user's temporary folder ($TMPDIR when it is absolute, else /tmp; on
// Windows the user's own) that its owner alone may read and write (mode 0600), named
// `prefix`, a part no one can guess, then `suffix`, and holding `bytes`. Its full name in
// `path`; false with the system's reason, and no file left, when it cannot be written.
bool WriteTemporaryFile(const std::string& prefix, const std::string& suffix, std::string_view bytes,
                        std::string& path, std::string& error);

// Removes a file this program made; false with the system's reason.
bool RemoveTemporaryFile(const std::string& path, std::string& error);

}  // namespace quillory
