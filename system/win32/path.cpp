#include "system/path.h"

#include <windows.h>

#include <atomic>

#include "system/win32/system_names.h"

namespace quillory {

namespace {

// The ANSI code page unless the command line says another: set once, before any load.
std::atomic<UINT> g_engineCodePage{CP_ACP};

const char* AfterLastIn(const char* text, UINT codePage) {
  const char* after = text;
  for (const char* at = text; *at != '\0';) {
    auto byte = static_cast<unsigned char>(*at);
    if (byte == kFolderSeparator) after = at + 1;
    at += byte >= 0x80 && at[1] != '\0' && IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
  }
  return after;
}

}  // namespace

void UseEngineCodePage(unsigned codePage) { g_engineCodePage.store(codePage); }

const char* AfterLastSeparator(const char* path) { return AfterLastIn(path, g_engineCodePage.load()); }

const char* AfterLastSystemSeparator(const char* name) { return AfterLastIn(name, CP_ACP); }

}  // namespace quillory
