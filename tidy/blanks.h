#pragma once

namespace quillory {

// Removes the blanks (spaces and tabs) in front of and behind `text` and makes every run of
// them inside one space. Neither byte is ever part of a longer character in the code pages
// the engine takes, so the text's other characters stay whole.
void TrimBlanks(char* text);

}  // namespace quillory
