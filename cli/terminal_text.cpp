/*
 * Puts '?' for each control byte, after the codec's conversion for engine text; bytes from 0x80 up
 * pass, which keeps UTF-8 characters whole.
 */
#include "cli/terminal_text.h"

#include <algorithm>

std::string TerminalName(std::string_view fileSystemName) {
  std::string text(fileSystemName);
  std::replace_if(
      text.begin(), text.end(),
      [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }, '?');
  return text;
}

std::string TerminalText(NameCodec& codec, std::string_view engineText) {
  return TerminalName(codec.ToFileSystem(std::string(engineText)));
}
