#pragma once

#include <string>
#include <string_view>

#include "system/code_page_text.h"

namespace quillory {

// `bytes` as code points of `codePage`, whole where they are its text; else character by
// character, each byte that begins none becoming `undefined`.
std::u32string CharactersOf(CodePageText& codePage, std::string_view bytes, char32_t undefined);

// The same in UTF-8, a byte that begins no character becoming U+FFFD: a tag's text as JSON
// and the terminal show it.
std::string TextInUtf8(CodePageText& codePage, std::string_view bytes);

// Whether `codePage` has characters of more than one byte (Shift_JIS, GBK, UTF-8...).
bool HoldsLongerCharacters(CodePageText& codePage);

}  // namespace quillory
