#pragma once

#include <memory>
#include <string>

#include "system/name_codec.h"

namespace quillory {

// The engine's code page when none is named, as on every system.
inline constexpr char kDefaultCodePage[] = "WINDOWS-1252";

enum class CodePageRefusal { None, Unknown, Unsafe };

// A codec between the program's names (its ANSI code page: UTF-8 for the command line) and
// the engine's text in the code page `name` ("WINDOWS-1252", "SHIFT_JIS", "CP866", ...),
// converted through UTF-16 by the system, never with a look-alike. Null when the name is
// unknown here, or names a code page unsafe for names (one that changes plain ASCII names,
// has a shift state, or has bytes from 0x80 up that stand for ASCII or NUL); `refusal`
// says which.
// To the engine, a character the code page cannot hold becomes '?'; to the file system, a
// byte the code page does not define becomes U+FFFD.
std::unique_ptr<NameCodec> OpenCodePageCodec(const std::string& name, CodePageRefusal* refusal);

// The code page a name stands for, or 0.
unsigned CodePageNumber(const std::string& name);

}  // namespace quillory
