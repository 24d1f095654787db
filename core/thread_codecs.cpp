/*
 * Gives each thread a pointer, either to the caller's codec, which must then outlive this object,
 * or to one held in own_.
 */
#include "core/thread_codecs.h"

namespace quillory {

ThreadCodecs::ThreadCodecs(NameCodec& codec, std::size_t threads) {
  if (codec.ConvertsOnAnyThread()) {
    codecs_.assign(threads, &codec);
    return;
  }
  for (std::size_t i = 0; i < threads; ++i) {
    std::unique_ptr<NameCodec> own = codec.NewForThread();
    if (own == nullptr) {
      // Empty() looks at codecs_ alone, so a partial set must not remain.
      codecs_.clear();
      return;
    }
    codecs_.push_back(own.get());
    own_.push_back(std::move(own));
  }
}

}  // namespace quillory
