/*
 * Counts each row once, as renamed, left or failed, and names the commonest reason when a move
 * failed.
 */
#include "cli/rename_summary.h"

#include <algorithm>
#include <array>

#include "ui/move_error_text.h"

std::string RenameSummary(const std::vector<Row>& rows) {
  size_t renamed = 0, left = 0, failed = 0;
  std::array<size_t, MoveFailed + 1> reasons{};
  for (const Row& row : rows) {
    if (!row.named) {
      ++left;
    } else if (row.moved) {
      ++renamed;
    } else {
      ++failed;
      // A value above MoveFailed is counted as MoveFailed, which keeps the index inside the array.
      ++reasons[row.error <= MoveFailed ? row.error : MoveFailed];
    }
  }
  std::string summary = "quillory: " + std::to_string(renamed) + " renamed, " + std::to_string(left) +
                        " left as they are, " + std::to_string(failed) + " failed";
  if (failed > 0) {
    auto commonest = std::max_element(reasons.begin(), reasons.end());
    // Of 3 failures, 2 for one reason give "most: "; a tie goes to the lowest value.
    summary += std::string(" (") + (*commonest == failed ? "" : "most: ") +
               MoveErrorText(static_cast<MoveError>(commonest - reasons.begin())) + ")";
  }
  return summary + '\n';
}
