#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace quillory {

// Texts written one after another into large blocks, never moved, all freed together: the
// texts a table may point at instead of holding copies. Used by one thread at a time.
class TextStore {
 public:
  // At least `room` bytes to write a text into; Keep then keeps the first `used` of them.
  char* Room(std::size_t room);
  void Keep(std::size_t used);
  // A copy of `text` (NUL included) that lives as long as the store.
  const char* Copy(const char* text);
  void Clear();
  // The other's texts become this one's, to live as long as it; the other is left empty.
  void Adopt(TextStore&& other);

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace quillory
