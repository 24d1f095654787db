#pragma once

#include <iconv.h>

#include <memory>

#include "system/name_codec.h"

namespace quillory {

// The engine's code page when none is named.
inline constexpr char kDefaultCodePage[] = "WINDOWS-1252";

enum class CodePageRefusal { None, Unknown, Unsafe };

// A codec between the file system's UTF-8 names and the engine's text in `codePage` (an
// iconv name such as "WINDOWS-1252" or "SHIFT_JIS"). Null when the name is unknown, or
// names a code page that is unsafe for names: one that changes plain ASCII names, holds a
// shift state, or has bytes from 0x80 up that stand for ASCII or NUL; `refusal` (if not
// null) says which.
// To the engine, a character the code page cannot hold, or a byte that is not UTF-8,
// becomes '?'; to the file system, a byte the code page does not map becomes U+FFFD.
std::unique_ptr<NameCodec> OpenCodePageCodec(const char* codePage,
                                             CodePageRefusal* refusal = nullptr);

// iconv_open, where memory that runs out (its tables are mapped in) is the program's out
// of memory, as a failed allocation is, and not a code page unknown here.
iconv_t OpenConverter(const char* to, const char* from);

}  // namespace quillory
