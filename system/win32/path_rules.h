#pragma once

#include <string_view>

namespace quillory {

// Path rules of Windows; included through system/path.h.

inline constexpr char kFolderSeparator = '\\';

// "a.spc:b" names a stream of a.spc, not a file of its own.
inline constexpr std::string_view kNameStreamMarks{":"};

// A leading dot hides nothing here.
inline constexpr bool kLeadingDotHides = false;

// The editor a user who names none gets.
inline constexpr char kSystemEditor[] = "notepad";

// The system's editor (notepad) reads a text file as UTF-8 by its byte-order mark, and
// ends its lines with CRLF.
inline constexpr bool kEditorTextWithMarkAndCrlf = true;

// The system strips a closing dot or blank from a folder's name on the way ("G.\\a.spc" is
// "G\\a.spc"): such a folder would be another than the one named.
inline constexpr bool kClosingDotsAndBlanksStripped = true;

// A full name from the root: a drive's ("C:\...") or a share's ("\\server\...").
inline bool IsAbsolutePath(std::string_view path) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  bool drive = path.size() >= 3 && path[1] == ':' && separator(path[2]);
  return drive || (path.size() >= 2 && separator(path[0]) && separator(path[1]));
}

}  // namespace quillory
