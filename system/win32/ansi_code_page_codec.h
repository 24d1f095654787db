#pragma once

#include <windows.h>

#include "system/name_codec.h"

// Whole in this header, like the mover, for every exe that names files (the dialog, the
// command line).

// The ANSI calls take the engine's text as it is, so names need no conversion; but the
// code page may have double-byte characters (932, 936, 949, 950), whose second byte can
// look like '\' or '|'.
class AnsiCodePageCodec : public SameNameCodec {
 public:
  explicit AnsiCodePageCodec(UINT codePage = CP_ACP) : codePage_(codePage) {}

  std::size_t CharacterLength(const char* text) override {
    auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80 || text[1] == '\0' || !IsDBCSLeadByteEx(codePage_, first)) return 1;
    wchar_t wide[2];
    return MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, text, 2, wide, 2) == 1 ? 2 : 1;
  }

 private:
  UINT codePage_;
};
