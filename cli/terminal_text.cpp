#include "cli/terminal_text.h"

#include <algorithm>

std::string TerminalText(NameCodec& codec, std::string_view engineText) {
  std::string text = codec.ToFileSystem(std::string(engineText));
  std::replace_if(
      text.begin(), text.end(),
      [](char byte) { return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F; }, '?');
  return text;
}
