#pragma once

#include <span>
#include <string>

namespace quillory {

struct TagFieldInfo;

// What `quillory help format` prints: the rename format's language, the status texts and
// what to do about each.
std::string FormatReference();

// The field codes' lines of it: each of `codes` once, the first two a line each, the others
// in two columns.
std::string FieldCodeLines(std::span<const TagFieldInfo> codes);

}  // namespace quillory
