#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "system/path.h"
#include "tags/spc_tag.h"

using namespace quillory;

inline std::string PathOf(std::initializer_list<const char*> parts) {
  std::string path;
  for (const char* part : parts) {
    if (!path.empty()) path += kFolderSeparator;
    path += part;
  }
  return path;
}

inline const std::string kTrackPath = PathOf({"C:", "Music", "track01.spc"});

inline void SetText(char* field, size_t capacity, const std::string& text) {
  std::strncpy(field, text.c_str(), capacity - 1);
  field[capacity - 1] = '\0';
}

// A record of an SPC file at kTrackPath with every other field empty or zero.
inline SpcTag MakeTag() {
  SpcTag tag{};
  tag.source = SourceSpc;
  SetText(tag.path, sizeof tag.path, kTrackPath);
  return tag;
}

inline uint16_t Track(int number, char letter = 0) {
  return static_cast<uint16_t>(number << 8 | static_cast<unsigned char>(letter));
}

struct Formatted {
  std::string name;
  FormatResult result;
  bool terminated;  // a NUL stands inside the buffer
};

// Formats into a buffer of exactly abs(size) bytes.
inline Formatted Format(const SpcTag& tag, const char* format, int32_t size = 260) {
  const size_t room = size < 0 ? 0u - static_cast<uint32_t>(size) : static_cast<uint32_t>(size);
  std::vector<char> out(room + 1, 'Z');  // one spare byte so an empty buffer has an address
  const FormatResult result = FormatNewName(tag, out.data(), format, size);
  const void* nul = room == 0 ? nullptr : std::memchr(out.data(), '\0', room);
  const bool terminated = nul != nullptr;
  std::string name = terminated ? std::string(out.data()) : std::string();
  return {name, result, terminated};
}
