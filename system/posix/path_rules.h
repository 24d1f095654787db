#pragma once

#include <string_view>

namespace quillory {

// Path rules of POSIX systems; included through system/path.h.

inline constexpr char kFolderSeparator = '/';

// Bytes that would make a name more than a name (none here beyond '/' and NUL).
inline constexpr std::string_view kNameStreamMarks{};

// A name that begins with a dot is hidden from listings, so no new name begins with one.
inline constexpr bool kLeadingDotHides = true;

// The editor a user who names none gets.
inline constexpr char kSystemEditor[] = "vi";

// Text files for an editor are plain UTF-8 with LF line ends.
inline constexpr bool kEditorTextWithMarkAndCrlf = false;

// A name keeps a closing dot or blank.
inline constexpr bool kClosingDotsAndBlanksStripped = false;

// A full name from the root.
inline bool IsAbsolutePath(std::string_view path) { return !path.empty() && path[0] == '/'; }

}  // namespace quillory
