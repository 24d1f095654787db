#include <windows.h>

#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "system/platform.h"
#include "system/path.h"
#include "system/journal_file.h"
#include "system/win32/system_names.h"
#include "system/win32/code_page_codec.h"
#include "system/win32/move_file_mover.h"

// The Windows shells hand wildcards over as they stand: the program expands them, as
// Windows console programs do. (The MSVC build links setargv.obj for the same.)
#ifdef __MINGW32__
extern "C" {
int _dowildcard = -1;
}
#endif

namespace quillory {

// The command line's names are UTF-8 (its manifest makes that its ANSI code page); the tags'
// texts are in the code page named, Windows-1252 unless said, as on every system.
std::unique_ptr<Platform> MakePlatform(const std::string& encoding, std::string& refusal) {
  auto platform = std::make_unique<Platform>();
  CodePageRefusal why = CodePageRefusal::None;
  platform->codec = OpenCodePageCodec(EngineCodePage(encoding), &why);
  if (!platform->codec) {
    refusal = why == CodePageRefusal::Unsafe ? "unsafe encoding '" + encoding + "' for file names"
                                             : "unknown encoding '" + encoding + "'";
    return nullptr;
  }
  UseEngineCodePage(CodePageNumber(EngineCodePage(encoding)));
  platform->mover = std::make_unique<MoveFileMover>();
  return platform;
}

// Under auto the engine's text is UTF-8, which holds every tag's characters, as on Linux.
std::string EngineCodePage(const std::string& encoding) {
  if (encoding.empty()) return kDefaultCodePage;
  return encoding == kAutoEncoding ? "UTF-8" : encoding;
}

// A console takes UTF-16; a pipe or a file gets the bytes as they are.
std::size_t WriteText(std::FILE* stream, const char* text, std::size_t size) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return std::fwrite(text, 1, size, stream);
  std::fflush(stream);
  int wide = size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(size), nullptr, 0);
  std::wstring characters(static_cast<std::size_t>(wide), L'\0');
  if (wide > 0) MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(size), characters.data(), wide);
  constexpr std::size_t kPiece = 8192;  // a console takes a bounded write at once
  for (std::size_t at = 0; at < characters.size();) {
    std::size_t length = std::min(kPiece, characters.size() - at);
    if (at + length < characters.size() && IS_HIGH_SURROGATE(characters[at + length - 1])) --length;
    DWORD written = 0;
    if (!WriteConsoleW(handle, characters.data() + at, static_cast<DWORD>(length), &written, nullptr) || written == 0) {
      return 0;
    }
    at += written;
  }
  return size;
}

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

// A folder's access is its security descriptor's, which only the making asks in full.
bool MayWriteIn(const std::string&) { return true; }

bool IsDeviceNameHere(std::string_view fileName) { return IsDeviceFileName(fileName); }

namespace {

// `text` of code page `from` (UTF-8 or the ANSI one) in `to`, through UTF-16; false where a
// byte or a character has no exact form on the way.
bool Recoded(std::string_view text, UINT from, UINT to, std::string& out) {
  std::wstring wide;
  if (from == CP_ACP ? !WidenName(text, wide) : !WidenUtf8(text, wide)) return false;
  if (to == CP_ACP) return NarrowName(wide, out);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return false;
  out.assign(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), bytes, nullptr, nullptr);
  return true;
}

}  // namespace

// The ANSI names, through UTF-16.
std::string_view FileSystemNameAsUtf8(const std::string& name, std::string& converted) {
  if (GetACP() == CP_UTF8 || name.empty() || !Recoded(name, CP_ACP, CP_UTF8, converted)) return name;
  return converted;
}

std::string FileSystemNameFromUtf8(std::string utf8) {
  std::string name;
  if (GetACP() == CP_UTF8 || utf8.empty() || !Recoded(utf8, CP_UTF8, CP_ACP, name)) return utf8;
  return name;
}

namespace {

UINT g_consoleOutputCodePage = 0;

void RestoreConsoleOutput() { SetConsoleOutputCP(g_consoleOutputCodePage); }

}  // namespace

// Windows has no signal for a closed pipe. A console shows the UTF-8 names as they are
// written, and gets its own code page back at the end.
void GuardStandardStreams() {
  if (GetACP() != CP_UTF8 || g_consoleOutputCodePage != 0) return;
  g_consoleOutputCodePage = GetConsoleOutputCP();
  if (g_consoleOutputCodePage != 0 && g_consoleOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
    std::atexit(RestoreConsoleOutput);
  }
}

}  // namespace quillory
