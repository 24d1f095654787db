#pragma once

#include <windows.h>

#include <string>

#include "system/hidden_characters.h"
#include "system/name_codec.h"

namespace quillory {

// Whole in this header, like the mover, for every exe that names files (the dialog, the
// command line).

// The ANSI calls take the engine's text as it is, so names need no conversion; but the
// code page may have double-byte characters (932, 936, 949, 950), whose second byte can
// look like '\' or '|'.
class AnsiCodePageCodec : public SameNameCodec {
 public:
  explicit AnsiCodePageCodec(UINT codePage = CP_ACP) : codePage_(codePage) {
    for (char32_t c : kHiddenCharacters) hidden_.Add(Bytes(static_cast<wchar_t>(c)));
  }

  std::size_t CharacterLength(const char* text) override {
    auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80 || text[1] == '\0' || !IsDBCSLeadByteEx(codePage_, first)) return 1;
    wchar_t wide[2];
    return MultiByteToWideChar(codePage_, MB_ERR_INVALID_CHARS, text, 2, wide, 2) == 1 ? 2 : 1;
  }

  std::size_t HiddenCharacterLength(const char* text) override { return hidden_.LengthAt(text); }

 private:
  // The code page's bytes for `c`, empty where it has none (Windows-1252 has none of the
  // hidden characters). UTF-8 takes no flags and no default character.
  std::string Bytes(wchar_t c) const {
    char bytes[8];
    BOOL defaulted = FALSE;
    int length = WideCharToMultiByte(codePage_, WC_NO_BEST_FIT_CHARS, &c, 1, bytes, sizeof bytes, nullptr, &defaulted);
    if (length == 0 && GetLastError() == ERROR_INVALID_PARAMETER) {
      defaulted = FALSE;
      length = WideCharToMultiByte(codePage_, 0, &c, 1, bytes, sizeof bytes, nullptr, nullptr);
    }
    return length > 0 && !defaulted ? std::string(bytes, length) : std::string();
  }

  UINT codePage_;
  HiddenInCodePage hidden_;
};

}  // namespace quillory
