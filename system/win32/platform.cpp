#include <windows.h>

#include <io.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "system/platform.h"
#include "system/journal_file.h"
#include "system/win32/system_names.h"
#include "system/win32/ansi_code_page_codec.h"
#include "system/win32/move_file_mover.h"

// The Windows shells hand wildcards over as they stand: the program expands them, as
// Windows console programs do. (The MSVC build links setargv.obj for the same.)
#ifdef __MINGW32__
extern "C" {
int _dowildcard = -1;
}
#endif

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The ANSI calls hand over names in the system's code page, so the engine's text is that
// code page and no other: a name for it is accepted, any other refused.
bool NamesAnsiCodePage(const std::string& encoding) {
  std::string number = std::to_string(GetACP());
  std::string name = Upper(encoding);
  return name == "WINDOWS-" + number || name == "CP" + number;
}

}  // namespace

std::unique_ptr<Platform> MakePlatform(const std::string& encoding, std::string& refusal) {
  if (!encoding.empty() && encoding != kAutoEncoding && !NamesAnsiCodePage(encoding)) {
    refusal = "unknown encoding '" + encoding + "'";
    return nullptr;
  }
  auto platform = std::make_unique<Platform>();
  platform->codec = std::make_unique<AnsiCodePageCodec>();
  platform->mover = std::make_unique<MoveFileMover>();
  return platform;
}

// The ANSI calls take no other: under auto each tag's texts come into it.
std::string EngineCodePage(const std::string&) { return ""; }

bool IsStandardErrorTerminal() { return _isatty(_fileno(stderr)) != 0; }
bool IsStandardOutputTerminal() { return _isatty(_fileno(stdout)) != 0; }

// Names reach a console in the ANSI code page, where the table cannot count its columns by
// UTF-8 characters: a console gets the table whole.
std::size_t StandardOutputColumns() { return 0; }

// The volume ignores case: the row's own file under another spelling is not another file.
bool IsTakenByAnotherFile(const std::string& ownFullName, const std::string& fullName) {
  std::wstring name = SystemName(fullName);
  if (name.empty() || GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  std::wstring own = SystemName(ownFullName);
  return CompareStringOrdinal(own.c_str(), -1, name.c_str(), -1, TRUE) != CSTR_EQUAL;
}

// The volume and the folder's index, which no path (they all hold a ':' or begin with
// '\\') can look like; else the path itself.
std::string FolderIdentity(const std::string& folder) {
  FileIdentity identity = IdentityOf(folder);
  if (!identity.known) return folder;
  return std::to_string(identity.device) + '-' + std::to_string(identity.inode) + '\\';
}

bool NamesIgnoreCase() { return true; }

// The ANSI names, through UTF-16.
std::string_view FileSystemNameAsUtf8(const std::string& name, std::string& converted) {
  int wide = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  if (wide <= 0) return name;
  std::wstring text(wide, L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), text.data(), wide);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return name;
  converted.assign(bytes, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, converted.data(), bytes, nullptr, nullptr);
  return converted;
}

void GuardStandardStreams() {}  // Windows has no signal for a closed pipe
