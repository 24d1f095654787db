#pragma once

#include <cstddef>

#include "system/code_page_text.h"
#include "tidy/tidy_options.h"

// Writes `text` (NUL-terminated, in a buffer of `size` bytes) in `textCase`, character by
// character of the engine's code page `engine`: a character without that case, or whose
// other case the code page cannot hold, stays as it is; so does every byte that is no
// character of the code page. Title case: the first letter or digit of every word upper,
// the rest lower; an apostrophe does not end a word.
void ChangeCase(char* text, std::size_t size, TextCase textCase, CodePageText& engine);
