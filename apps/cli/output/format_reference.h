#pragma once

// What `quillory help format` prints: the rename format's language, the status texts and
// what to do about each.
extern const char kFormatReference[];
