#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "tags/spc_tag.h"

inline void SetText(char* field, size_t capacity, const std::string& text) {
  std::strncpy(field, text.c_str(), capacity - 1);
  field[capacity - 1] = '\0';
}

// An SPC file's record in /music with every other field empty or zero.
inline SpcTag MakeTag() {
  SpcTag tag{};
  tag.source = SourceSpc;
  SetText(tag.path, sizeof tag.path, "/music/track01.spc");
  return tag;
}

inline uint16_t Track(int number, char letter = 0) {
  return static_cast<uint16_t>(number << 8 | static_cast<unsigned char>(letter));
}
