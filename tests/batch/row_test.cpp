// A row's parts that few rows have: read as empty where missing, copied with their row.
#include "batch/row.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using namespace quillory;

TEST(RowParts, AreEmptyUntilChangedAndEachCopyHasItsOwn) {
  Row plain;
  EXPECT_TRUE(plain.foldered->base.empty());
  EXPECT_TRUE(plain.foldered->elements.empty());
  EXPECT_EQ(plain.set->memberIndex, -1);  // a row of no set reads as the set itself would not
  EXPECT_TRUE(plain.set->member.empty());

  Row member;
  member.set.Edit().member = "song.spc";
  member.set.Edit().memberIndex = 3;
  member.foldered.Edit().elements = {"Game", "song.spc"};
  std::vector<Row> rows{member, plain};
  rows[0].set.Edit().member = "other.spc";
  rows[0].foldered.Edit().elements.push_back("more");
  EXPECT_EQ(member.set->member, "song.spc");
  EXPECT_EQ(member.foldered->elements.size(), 2u);
  EXPECT_EQ(rows[0].set->memberIndex, 3);
  rows[1] = rows[0];
  rows[1].set.Edit().memberIndex = 4;
  EXPECT_EQ(rows[0].set->memberIndex, 3);
  Row moved = std::move(rows[1]);
  EXPECT_EQ(moved.set->memberIndex, 4);
  EXPECT_EQ(moved.foldered->elements.back(), "more");
  // An empty static part is never handed out to be changed: a plain row stays plain.
  EXPECT_TRUE(plain.set->member.empty());
}

}  // namespace
