#pragma once

#include <bitset>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// Characters that show nothing yet change what a terminal or a file manager shows: the
// bidirectional controls (which can turn "gnp.exe" round into "exe.png") and the
// zero-width characters. Names and the terminal treat them as control characters.
inline constexpr char32_t kHiddenCharacters[] = {
    0x061C,                                  // Arabic letter mark
    0x200B, 0x200C, 0x200D,                  // zero-width space, non-joiner, joiner
    0x200E, 0x200F,                          // left-to-right and right-to-left marks
    0x202A, 0x202B, 0x202C, 0x202D, 0x202E,  // embeddings, pop, overrides
    0x2060,                                  // word joiner
    0x2066, 0x2067, 0x2068, 0x2069,          // isolates
    0xFEFF,                                  // zero-width no-break space
};

inline bool IsHiddenCharacter(char32_t c) {
  for (char32_t hidden : kHiddenCharacters) {
    if (c == hidden) return true;
  }
  return false;
}

// Controls and invisible characters beyond those, which the command line and the window
// keep out of new names too (the Windows dialog keeps its own rules): DEL, the C1 controls
// (CSI and NEL among them), the soft hyphen, the combining grapheme joiner, the Hangul
// choseong filler, the line and paragraph separators, the invisible operators and the
// interlinear annotation marks.
inline constexpr char32_t kNameInvisibleRanges[][2] = {
    {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x115F, 0x115F},
    {0x2028, 0x2029}, {0x2061, 0x2064}, {0xFFF9, 0xFFFB},
};

// Calls `onCharacter` with every hidden character, then every one of the ranges above.
template <typename OnCharacter>
void ForEachNameInvisible(OnCharacter onCharacter) {
  for (char32_t hidden : kHiddenCharacters) onCharacter(hidden);
  for (const auto& range : kNameInvisibleRanges) {
    for (char32_t c = range[0]; c <= range[1]; ++c) onCharacter(c);
  }
}

// Whether a name in UTF-8 is only dots and blanks, the no-break space and the soft hyphen
// counted as blanks: a folder of such a name shows as none.
inline bool IsBlankUtf8Name(std::string_view name) {
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (name[at] == '.' || name[at] == ' ') continue;
    if (at + 1 < name.size() && name[at] == '\xC2' && (name[at + 1] == '\xA0' || name[at + 1] == '\xAD')) {
      ++at;
      continue;
    }
    return false;
  }
  return true;
}

// UTF-8 of a character of the Basic Multilingual Plane, where all the hidden ones lie.
inline std::string Utf8Of(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes += static_cast<char>(c);
  } else if (c < 0x800) {
    bytes += static_cast<char>(0xC0 | (c >> 6));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    bytes += static_cast<char>(0xE0 | (c >> 12));
    bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    bytes += static_cast<char>(0x80 | (c & 0x3F));
  }
  return bytes;
}

// Bytes of a hidden character in UTF-8 at `text` (of `left` bytes), else 0. All of them
// take two bytes (U+061C) or three.
inline std::size_t HiddenUtf8Length(const unsigned char* text, std::size_t left) {
  if (left >= 2 && text[0] == 0xD8 && text[1] == 0x9C) return 2;
  if (left < 3 || (text[0] & 0xF0) != 0xE0 || (text[1] & 0xC0) != 0x80 || (text[2] & 0xC0) != 0x80) return 0;
  char32_t c = (char32_t(text[0] & 0x0F) << 12) | (char32_t(text[1] & 0x3F) << 6) | (text[2] & 0x3F);
  return IsHiddenCharacter(c) ? 3 : 0;
}

// The hidden characters as one code page writes them, for a codec to find them in the
// engine's text: each the bytes that the code page has for it (most have none).
class HiddenInCodePage {
 public:
  void Add(const std::string& bytes) {
    if (bytes.empty()) return;
    sequences_.push_back(bytes);
    firstBytes_.set(static_cast<unsigned char>(bytes[0]));
  }
  // Bytes of the hidden character at `text` (NUL-terminated), else 0.
  std::size_t LengthAt(const char* text) const {
    if (!firstBytes_[static_cast<unsigned char>(text[0])]) return 0;
    for (const std::string& bytes : sequences_) {
      if (std::strncmp(text, bytes.c_str(), bytes.size()) == 0) return bytes.size();
    }
    return 0;
  }

 private:
  std::vector<std::string> sequences_;
  std::bitset<256> firstBytes_;
};

}  // namespace quillory
