/*
 * Lays out a shell drop in one global memory block, sized in a first pass over the names and
 * filled in a second.
 */
#include "hand_made_drop.h"

#include <cstring>

HDROP MakeHandMadeDrop(const std::vector<std::string>& ansiNames) {
  // The extra byte is the final NUL, left zero by GMEM_ZEROINIT: "a" and "bc" need the header plus
  // 6 bytes.
  SIZE_T size = sizeof(DROPFILES) + 1;
  for (const auto& name : ansiNames) size += name.size() + 1;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  if (memory == nullptr) return nullptr;
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  char* at = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const auto& name : ansiNames) {
    std::memcpy(at, name.c_str(), name.size() + 1);
    at += name.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}
