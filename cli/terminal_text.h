#pragma once

#include <string>
#include <string_view>

#include "ui/ports.h"

// Engine text as the terminal shows it: converted by the codec, every control character
// shown as '?' so that one row stays one line.
std::string TerminalText(NameCodec& codec, std::string_view engineText);
