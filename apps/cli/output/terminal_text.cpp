#include "apps/cli/output/terminal_text.h"

#include "system/hidden_characters.h"

namespace quillory {

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// U+0080..U+009F in UTF-8: C1 controls, among them a CSI that terminals obey. Names reach
// the terminal in UTF-8 on every system (the Windows command line's manifest makes UTF-8
// its code page).
bool IsC1Control(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// Bytes of a bidirectional control or zero-width character at `at`, else 0.
std::size_t HiddenLength(std::string_view text, std::size_t at) {
  return HiddenUtf8Length(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
}

}  // namespace

std::string TerminalName(std::string_view fileSystemName) {
  std::string text;
  text.reserve(fileSystemName.size());
  for (std::size_t at = 0; at < fileSystemName.size(); ++at) {
    if (std::size_t hidden = HiddenLength(fileSystemName, at); hidden > 0) {
      text += '?';
      at += hidden - 1;
    } else if (IsC1Control(fileSystemName, at)) {
      text += '?';
      ++at;
    } else {
      text += IsControl(static_cast<unsigned char>(fileSystemName[at])) ? '?' : fileSystemName[at];
    }
  }
  return text;
}

std::string TerminalText(NameCodec& codec, std::string_view engineText) {
  return TerminalName(codec.ToFileSystem(std::string(engineText)));
}

}  // namespace quillory
