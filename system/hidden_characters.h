#pragma once

#include <bitset>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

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
