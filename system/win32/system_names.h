#pragma once

#include <string>
#include <string_view>

namespace quillory {

// The program's names are narrow text in the ANSI code page (UTF-8 for the command line,
// whose manifest makes it its code page); the system's are UTF-16. Every file call goes
// through the wide form here, never through the ANSI calls' own conversion: that one maps
// a character without an exact form to a look-alike ('＼' to '\') and so to another file.

// False when a character has no exact form on the other side (an invalid byte sequence,
// or a character the code page cannot hold); `out` is then unusable.
bool WidenName(std::string_view narrow, std::wstring& out);
bool NarrowName(std::wstring_view wide, std::string& out);
// The same for UTF-8 text, whatever the ANSI code page.
bool WidenUtf8(std::string_view utf8, std::wstring& out);

// The name the file calls are given: a full name of a drive or a share in its "\\?\"
// form, with '.' and '..' resolved, so that the system neither strips a trailing dot or
// space (which would give the neighbour "a.spc" for "a.spc.") nor takes a name such as
// "CON.spc" for a device, nor stops at 260 characters. Other names stay as they are. Empty
// when the name has no exact wide form (no call finds a file then).
std::wstring SystemName(std::string_view name);

// Whether `name` (narrow) reaches the system in the "\\?\" form above.
bool IsHandledAsItself(std::string_view name);

// Whether `name` is one of a device rather than of a file on a drive or a share:
// "\\.\C:", "\\.\pipe\x", "\\?\GLOBALROOT\...", or a device's name ("NUL.spc") that the
// system reads its own way. Such a name is never opened as a file.
bool NamesADevice(std::string_view name);

// Whether a file name (no folder) in the ANSI code page is one of a device's ("COM¹.spc").
bool IsDeviceFileName(std::string_view fileName);

// The code page of the engine's text where it is not the ANSI code page (the command
// line's --encoding): its full names are split by its characters.
void UseEngineCodePage(unsigned codePage);

// The system's message for an error code, without its closing full stop.
std::string SystemReason(unsigned long error);

}  // namespace quillory
