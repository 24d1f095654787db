#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/ports.h"

namespace quillory {

// A codec for each of several threads to convert names with side by side: `codec` itself
// where it converts on any thread, else one of its own for each thread.
class ThreadCodecs {
 public:
  // Made on the thread that owns `codec`. Empty (no codec for any thread) when one could
  // not be had: the caller then converts on its own thread.
  ThreadCodecs(NameCodec& codec, std::size_t threads);
  bool Empty() const { return codecs_.empty(); }
  NameCodec& For(std::size_t thread) { return *codecs_[thread]; }

 private:
  std::vector<std::unique_ptr<NameCodec>> own_;
  std::vector<NameCodec*> codecs_;
};

}  // namespace quillory
