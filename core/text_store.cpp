/*
 * Hands out room from the block in use and starts another when a text does not fit. Room reserves
 * nothing: until Keep is called, the next Room may give the same place again.
 */
#include "core/text_store.h"

#include <cstring>

namespace quillory {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

char* TextStore::Room(std::size_t room) {
  if (room > left_) {
    std::size_t size = room > kBlockSize ? room : kBlockSize;
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));  // only the pages written count
    free_ = blocks_.back().get();
    left_ = size;
  }
  return free_;
}

void TextStore::Keep(std::size_t used) {
  free_ += used;
  left_ -= used;
}

const char* TextStore::Copy(const char* text) {
  std::size_t size = std::strlen(text) + 1;
  char* copy = Room(size);
  std::memcpy(copy, text, size);
  Keep(size);
  return copy;
}

void TextStore::Adopt(TextStore&& other) {
  // Only the owning pointers move, so the texts keep their addresses; free_ still points into this
  // store's own block.
  for (auto& block : other.blocks_) blocks_.push_back(std::move(block));
  other.Clear();
}

void TextStore::Clear() {
  blocks_.clear();
  free_ = nullptr;
  left_ = 0;
}

}  // namespace quillory
