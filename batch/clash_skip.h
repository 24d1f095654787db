#pragma once

#include "batch/batch.h"

namespace quillory {

// A clash that the first row won, or that an existing file holds, stays where kSkip asked
// it to stay; a move that failed for another reason is a failure all the same.
inline void MarkSkipped(Row& row, ClashRule rule) {
  if (rule == ClashRule::kSkip && row.Failed() && row.clash != Clash::kNone && row.error == MoveTargetExists) {
    row.outcome = RowOutcome::kSkipped;
  }
}

}  // namespace quillory
