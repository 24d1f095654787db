#pragma once

#include <string>

// What `quillory help format` prints: the rename format's language, the status texts and
// what to do about each.
std::string FormatReference();
