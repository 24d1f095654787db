#pragma once

#include <string>

#include "journal/find_batch.h"

namespace quillory {

// What a batch moved, in words that add up to what its undo looks at: "4 moved", or for a
// batch cut short "1798 moved, 6141 not recorded as done".
std::string MovesInWords(const BatchSummary& summary);

}  // namespace quillory
