#pragma once

#include <cstdint>

#include "format/format_new_name.h"

namespace quillory {

// How the preview makes an entry's new name (without its suffix) into `out` (`room` bytes):
// the format engine itself unless a face shapes the names around it. Asked from several
// threads at once.
class NewNameMaker {
 public:
  virtual ~NewNameMaker() = default;
  virtual FormatResult MakeNewName(const SpcTag& entry, char* out, const char* format,
                                   int32_t room) const = 0;
};

}  // namespace quillory
