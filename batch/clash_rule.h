#pragma once

namespace quillory {

// What becomes of a row whose new name another row or a file already has.
enum class ClashRule {
  kSkip,    // the first row keeps the name; the others stay where they are, which is no failure
  kSuffix,  // the others are numbered apart
};

}  // namespace quillory
