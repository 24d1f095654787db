#pragma once

#include <cstddef>

#include "system/code_page_text.h"
#include "tidy/tidy_options.h"

namespace quillory {

// Writes `text` (NUL-terminated, in a buffer of `size` bytes) in `textCase`, character by
// character of the engine's code page `engine`: a character without that case, or whose
// other case the code page cannot hold, stays as it is; so does every byte that is no
// character of the code page. Title case: as TitleCase (tidy/title_case.h) says.
void ChangeCase(char* text, std::size_t size, TextCase textCase, CodePageText& engine);

}  // namespace quillory
