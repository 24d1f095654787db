#pragma once

#include <string>

namespace quillory {

// `points` in the title case a collector keeps. A word is a run of letters and digits (an
// apostrophe inside does not end it). Roman numerals of I, V and X ("II", "XIV") are upper
// case; a word holding a digit ("FF6", "3D") and, in a text that is not all capitals, a
// word of capitals ("SNES") keep their case; the short joining words (of, the, and, a, an,
// in, on, at, to, for, vs) are lower case but first and after ':', '-' or '('; every other
// word gets one capital. A point that is no letter or digit (U+FFFF stands for a byte that
// is no character) ends a word.
void TitleCase(std::u32string& points);

}  // namespace quillory
