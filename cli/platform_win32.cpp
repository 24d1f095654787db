#include <windows.h>

#include <io.h>

#include <cctype>
#include <cstdio>

#include "cli/platform.h"
#include "ui/memory_ports.h"
#include "ui/win32/move_file_mover.h"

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

std::unique_ptr<Platform> MakePlatform(const std::string& encoding) {
  if (!encoding.empty() && !NamesAnsiCodePage(encoding)) return nullptr;
  auto platform = std::make_unique<Platform>();
  platform->codec = std::make_unique<SameNameCodec>();
  platform->mover = std::make_unique<MoveFileMover>();
  return platform;
}

bool IsStandardErrorTerminal() { return _isatty(_fileno(stderr)) != 0; }
