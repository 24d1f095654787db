#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// The words of a command line (a user's $EDITOR, say) as a POSIX shell splits them: blanks
// between words, '...' and "..." quote, a backslash escapes; nothing is expanded. The line
// is never given to a shell, so a line that needs one (an unclosed quote, or an unquoted
// $ ` | & ; < > ( )) is refused: false, with why in `error`.
bool SplitCommandWords(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace quillory
