#pragma once

#include <string>
#include <string_view>

#include "core/ports.h"

namespace quillory {

// A file system name as the terminal shows it: every control character (C0, DEL and the
// C1 controls U+0080..U+009F) and every bidirectional control or zero-width character
// shown as '?', so that one row stays one line, no text can command the terminal, and none
// can turn what it shows round.
std::string TerminalName(std::string_view fileSystemName);

// Engine text as the terminal shows it: converted by the codec, then as TerminalName.
std::string TerminalText(NameCodec& codec, std::string_view engineText);

}  // namespace quillory
