/*
 * Checks the summary line that a renaming and an undo print, comparing the whole text. The helper
 * below builds the rows by hand, so no file is touched, and the counts of made files go to
 * UndoSummary as plain numbers.
 */
#include "apps/cli/output/rename_summary.h"

#include <gtest/gtest.h>

#include "core/move_error_text.h"

namespace {
using namespace quillory;

Row Outcome(bool named, MoveError error) {
  Row row;
  row.named = named;
  if (named && error == MoveOk) row.outcome = RowOutcome::kMoved;
  row.error = error;
  return row;
}

TEST(RenameSummary, CountsRowsAndNamesTheCommonestFailure) {
  EXPECT_EQ(RenameSummary({}), "quillory: 0 renamed, 0 left as they are, 0 failed\n");
  // One row moves, one has no name, and three fail: access denied twice against target exists
  // once, so access denied follows "most:".
  std::vector<Row> rows{Outcome(true, MoveOk), Outcome(false, MoveFailed), Outcome(true, MoveAccessDenied),
                        Outcome(true, MoveTargetExists), Outcome(true, MoveAccessDenied)};
  EXPECT_EQ(RenameSummary(rows), "quillory: 1 renamed, 1 left as they are, 3 failed (most: " +
                                     std::string(MoveErrorText(MoveAccessDenied)) + ")\n");
  // Without the target-exists row both failures share one reason, and "most:" goes.
  rows.erase(rows.begin() + 3);
  EXPECT_EQ(RenameSummary(rows), "quillory: 1 renamed, 1 left as they are, 2 failed (" +
                                     std::string(MoveErrorText(MoveAccessDenied)) + ")\n");
}

// An undo's rows all held a name; a file left for a reason of the undo's own (not the
// mover's) is counted under that reason.
TEST(UndoSummary, CountsFilesBackAndLeftWithTheCommonestReason) {
  EXPECT_EQ(UndoSummary({}), "quillory: 0 moved back, 0 left\n");
  // The row's own reason is shown in place of the text for MoveFailed; two such rows outnumber the
  // one existing target.
  Row changed = Outcome(true, MoveFailed);
  changed.reason = "not the file the rename moved";
  std::vector<Row> rows{Outcome(true, MoveOk), changed, Outcome(true, MoveTargetExists), changed};
  EXPECT_EQ(UndoSummary(rows), "quillory: 1 moved back, 3 left (most: not the file the rename moved)\n");
}

// The files the batch made: a set's members counted as unpacked, apart from playlists.
TEST(UndoSummary, TellsUnpackedMembersApartFromOtherMadeFiles) {
  struct Case {
    size_t removed, kept, unpacked;
    const char* words;
  };
  // The removed count includes the unpacked files: 4 removed with 3 unpacked reads as 3 unpacked
  // files and 1 other made file.
  const Case cases[] = {
      {1, 0, 0, "; 1 made file removed"},
      {3, 0, 3, "; 3 unpacked files removed"},
      {4, 2, 3, "; 3 unpacked files removed, 1 made file removed, 2 kept (changed since they were made)"},
      {0, 1, 0, "; 0 made files removed, 1 kept (changed since they were made)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UndoSummary({}, 0, c.removed, c.kept, c.unpacked), std::string("quillory: 0 moved back, 0 left") + c.words + "\n");
  }
}

}  // namespace
