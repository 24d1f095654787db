#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "system/file_mover.h"
#include "system/name_codec.h"

namespace quillory {

// What the command line needs of the system it runs on; one source file per platform.
struct Platform {
  std::unique_ptr<NameCodec> codec;
  std::unique_ptr<FileMover> mover;
};

// The --encoding that reads each file's tag in the code page its bytes fit.
inline constexpr char kAutoEncoding[] = "auto";

// Null when `encoding` names no code page known here, or one unsafe for file names;
// `refusal` then says why. An empty name is the default; "auto" puts the engine's text in
// a code page that holds every tag's characters, where the system allows one.
std::unique_ptr<Platform> MakePlatform(const std::string& encoding, std::string& refusal);

// The code page of the engine's text under `encoding`, as OpenCodePageText names it.
std::string EngineCodePage(const std::string& encoding);

// Writes `size` bytes of the program's text to `stream`, as fwrite does and with its count;
// to a Windows console as the characters they are (WriteConsoleW), whatever code page the
// console shows.
std::size_t WriteText(std::FILE* stream, const char* text, std::size_t size);

bool IsStandardErrorTerminal();
bool IsStandardOutputTerminal();

// The columns of the terminal that standard output is, 0 when it is none (or they are not
// known): a table is fitted to them.
std::size_t StandardOutputColumns();

// Whether a file other than the one named `ownFullName` bears `fullName` now.
bool IsTakenByAnotherFile(const std::string& ownFullName, const std::string& fullName);

// The same text for every path that leads to `folder` (a path ending with its separator):
// its identity on the disk where it can be read, else the path itself.
std::string FolderIdentity(const std::string& folder);

// Whether the user may make names in `folder` (a full name with its separator). Where the
// system cannot tell beforehand it says yes, and the making says why not.
bool MayWriteIn(const std::string& folder);

// Whether a file of this name (no folder) would be a device here: "CON.spc" on Windows.
bool IsDeviceNameHere(std::string_view fileName);

// Whether names that differ only in case name one file here.
bool NamesIgnoreCase();

// A file system name in UTF-8, where the system's names are in another encoding; bytes
// that are not UTF-8 stay as they are.
// (A copy only where a conversion is needed.)
std::string_view FileSystemNameAsUtf8(const std::string& name, std::string& converted);

// The reverse: a name in UTF-8 as the file system's names are here; one without an exact
// form stays as it is.
std::string FileSystemNameFromUtf8(std::string utf8);

// A closed standard stream stays closed in effect, and no file the program opens can take
// its number; a write to a closed pipe, or past the limit on a file's size, fails (and is
// reported) instead of ending the program.
void GuardStandardStreams();

}  // namespace quillory
