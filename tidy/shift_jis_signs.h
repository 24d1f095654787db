#pragma once

#include <string_view>

namespace quillory {

// Whether `bytes`, read as Shift_JIS, hold what Japanese text holds and Windows-1252 text
// does not: full-width kana, punctuation or letters; a kanji, unless its two bytes are what
// an accented letter and the ASCII letter behind it are in Windows-1252 ("Pok\xE9mon"), or
// a quote between two letters ("Don\x92t");
// a run of two or more half-width kana not touching an ASCII letter, or holding a voiced
// mark (a lone one is "\xA9", and capitals inside a word, "CORA\xC7\xC3O", are
// Windows-1252's accents).
bool HoldsJapaneseSigns(std::string_view bytes);

}  // namespace quillory
