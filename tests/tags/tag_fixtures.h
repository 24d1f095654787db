#pragma once

// Small builders of SPC bytes and files for the tag tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tags/id666.h"
#include "tags/spc_layout.h"
#include "tests/system/new_temp_folder.h"

using namespace quillory;

using Bytes = std::vector<uint8_t>;

inline void PutText(uint8_t* at, const std::string& text) { std::memcpy(at, text.data(), text.size()); }

inline void PutLe(uint8_t* at, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) at[i] = uint8_t(value >> (8 * i));
}

// A 256-byte header: the signature and its version text, all tag fields empty.
inline Bytes SpcHeader() {
  Bytes header(kHeaderSize, 0);
  PutText(header.data(), "SNES-SPC700 Sound File Data v0.30");
  header[33] = 26;
  header[34] = 26;
  header[35] = 26;
  header[36] = 30;
  return header;
}

// Header, zeroed sound data and then `tail`, the bytes from offset 66048 on.
inline Bytes SpcFile(const Bytes& header, const Bytes& tail = {}) {
  // Sized once and filled with memcpy: GCC 12 takes the inlined vector insert for an
  // out-of-bounds copy.
  Bytes file(size_t(kChunkIdOffset) + tail.size(), 0);
  std::memcpy(file.data(), header.data(), header.size());
  if (!tail.empty()) std::memcpy(file.data() + kChunkIdOffset, tail.data(), tail.size());
  return file;
}

// "xid6", the size field and the data.
inline Bytes ChunkBytes(const Bytes& data, uint32_t sizeField) {
  Bytes chunk(8 + data.size(), 0);
  std::memcpy(chunk.data(), "xid6", 4);
  PutLe(chunk.data() + 4, sizeField, 4);
  if (!data.empty()) std::memcpy(chunk.data() + 8, data.data(), data.size());
  return chunk;
}
inline Bytes ChunkBytes(const Bytes& data) { return ChunkBytes(data, uint32_t(data.size())); }

// Items of an extended tag.
inline void AddItemHeader(Bytes& items, uint8_t id, uint8_t type, uint16_t word) {
  items.insert(items.end(), {id, type, uint8_t(word), uint8_t(word >> 8)});
}
inline void AddWordItem(Bytes& items, uint8_t id, uint16_t value) { AddItemHeader(items, id, 0, value); }
inline void AddIntegerItem(Bytes& items, uint8_t id, uint32_t value) {
  AddItemHeader(items, id, 4, 4);
  for (int i = 0; i < 4; ++i) items.push_back(uint8_t(value >> (8 * i)));
}
// A text item with its NUL, padded to 4 bytes; `length` overrides the length word.
inline void AddTextItem(Bytes& items, uint8_t id, const std::string& text, int length = -1) {
  uint16_t word = uint16_t(length < 0 ? int(text.size()) + 1 : length);
  AddItemHeader(items, id, 1, word);
  size_t start = items.size();
  items.insert(items.end(), text.begin(), text.end());
  items.push_back(0);
  while ((items.size() - start) % 4 != 0) items.push_back(0);
}

// A folder of its own per test, removed afterwards.
class TempFolder {
 public:
  TempFolder() : path_(NewTempFolder("quillory-tags")) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Write(const std::string& name, const Bytes& bytes) const {
    std::string full = (path_ / name).string();
    std::FILE* file = std::fopen(full.c_str(), "wb");
    EXPECT_NE(file, nullptr) << full;
    if (file != nullptr) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
    return full;
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};
