#include "batch/clashes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/memory_ports.h"

namespace {
using namespace quillory;

Row Named(const std::string& file, const std::string& folder, const std::string& renamed) {
  Row row;
  row.named = true;
  row.renamed = renamed;
  row.file = folder + file;
  row.newFile = folder + renamed;
  row.folderLength = folder.size();
  return row;
}

// Names compared as this system compares them, files on disk faked by a set.
ClashRules Rules(bool ignoreCase, std::set<std::string> onDisk) {
  return {ignoreCase, [onDisk](const std::string&, const std::string& name) { return onDisk.count(name) != 0; }, {}};
}

TEST(Clashes, CaseCountsOnlyWhereTheSystemIgnoresIt) {
  for (bool ignoreCase : {false, true}) {
    std::vector<Row> rows{Named("1.spc", "/m/", "Song.spc"), Named("2.spc", "/m/", "SONG.spc"),
                          Named("3.spc", "/other/", "Song.spc")};
    EXPECT_EQ(MarkClashes(rows, Rules(ignoreCase, {})), ignoreCase ? 2 : 0);
    EXPECT_EQ(rows[2].clash, Clash::kNone);  // another folder
  }
}

TEST(Clashes, ARowsOwnFileIsNoClashButAnyOtherIs) {
  std::vector<Row> rows{Named("Song.spc", "/m/", "Song.spc"), Named("x.spc", "/m/", "Other.spc")};
  EXPECT_EQ(MarkClashes(rows, Rules(false, {"/m/Song.spc", "/m/Other.spc"})), 1);
  EXPECT_EQ(rows[0].clash, Clash::kNone);
  EXPECT_EQ(rows[1].clash, Clash::kWithFile);
}

// "/m/./" and "/link/" lead to "/m/": their rows want one name, and numbers count across them.
TEST(Clashes, FoldersCompareByWhatTheyAreNotByTheirPath) {
  std::vector<Row> rows{Named("1.spc", "/m/", "Song.spc"), Named("2.spc", "/m/./", "Song.spc"),
                        Named("3.spc", "/link/", "Song.spc"), Named("4.spc", "/n/", "Song.spc")};
  ClashRules rules = Rules(false, {});
  rules.folderIdentity = [](const std::string& folder) { return folder == "/n/" ? folder : std::string("M/"); };
  EXPECT_EQ(MarkClashes(rows, rules), 3);
  EXPECT_EQ(rows[3].clash, Clash::kNone);
  SameNameCodec codec;
  SuffixClashes(rows, rules, codec);
  EXPECT_EQ(rows[1].newFile, "/m/./Song (2).spc");
  EXPECT_EQ(rows[2].newFile, "/link/Song (3).spc");
}

// A file bearing the name is the clash that tells why even the first row would not move.
TEST(Clashes, AFileBearingTheNameComesBeforeTheOtherRows) {
  std::vector<Row> rows{Named("1.spc", "/m/", "Song.spc"), Named("2.spc", "/m/", "Song.spc")};
  EXPECT_EQ(MarkClashes(rows, Rules(false, {"/m/Song.spc"})), 2);
  EXPECT_EQ(rows[0].clash, Clash::kWithFile);
  EXPECT_EQ(rows[1].clash, Clash::kWithFile);
}

TEST(Clashes, NumbersSkipNamesThatAnyRowWants) {
  // The third row wants "Song (2).spc" itself: the second is numbered past it.
  std::vector<Row> rows{Named("1.spc", "/m/", "Song.spc"), Named("2.spc", "/m/", "Song.spc"),
                        Named("3.spc", "/m/", "Song (2).spc")};
  SameNameCodec codec;
  ClashRules rules = Rules(false, {"/m/Song (3).spc"});
  MarkClashes(rows, rules);
  EXPECT_EQ(SuffixClashes(rows, rules, codec), (std::vector<size_t>{1}));
  EXPECT_EQ(rows[0].renamed, "Song.spc");
  EXPECT_EQ(rows[1].renamed, "Song (4).spc");
  EXPECT_EQ(rows[1].newFile, "/m/Song (4).spc");
  EXPECT_EQ(rows[2].renamed, "Song (2).spc");
}

// Past "(9999)" and in time linear in the rows: the disk is looked at about once a row.
TEST(Clashes, NumbersTenThousandAndOneRowsOfOneName) {
  constexpr int kRows = 10001;
  std::vector<Row> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(Named(std::to_string(i) + ".spc", "/m/", "Song.spc"));
  std::size_t looks = 0;
  ClashRules rules{false, [&](const std::string&, const std::string& name) {
                     ++looks;
                     return name == "/m/Song (5).spc";  // a file bears one of the numbers
                   }, {}};
  EXPECT_EQ(MarkClashes(rows, rules), kRows);
  looks = 0;
  SameNameCodec codec;
  SuffixClashes(rows, rules, codec);
  EXPECT_LT(looks, std::size_t{2} * kRows);
  std::set<std::string> names;
  for (const Row& row : rows) names.insert(row.newFile);
  EXPECT_EQ(names.size(), std::size_t{kRows});
  EXPECT_EQ(names.count("/m/Song (5).spc"), 0u);
  EXPECT_EQ(rows[3].newFile, "/m/Song (4).spc");
  EXPECT_EQ(rows[4].newFile, "/m/Song (6).spc");
  EXPECT_EQ(rows.back().newFile, "/m/Song (10002).spc");
}

// The disk is looked at from several threads: every row is marked as by one thread, over
// more rows than one thread's share, with status rows, own names, rows and files clashing.
TEST(Clashes, MarksTheSameOnAnyNumberOfThreads) {
  std::vector<Row> base;
  std::set<std::string> onDisk;
  for (int i = 0; i < 1000; ++i) {
    const std::string folder = "/m" + std::to_string(i % 7) + "/";
    Row row = Named(std::to_string(i) + ".spc", folder, "Song " + std::to_string(i % 300) + ".spc");
    if (i % 11 == 0) row = Named("Own.spc", folder, "Own.spc");
    if (i % 13 == 0) row.named = false;
    if (i % 5 == 0) onDisk.insert(row.newFile);
    base.push_back(row);
  }
  std::vector<Row> expected = base;
  int expectedMarked = MarkClashes(expected, Rules(false, onDisk));
  auto marks = [&](Clash clash) {
    return std::count_if(expected.begin(), expected.end(), [&](const Row& row) { return row.clash == clash; });
  };
  ASSERT_GT(marks(Clash::kWithRow), 0);
  ASSERT_GT(marks(Clash::kWithFile), 0);
  for (int workers : {2, 3, 8, 64}) {
    std::vector<Row> rows = base;
    ClashRules rules = Rules(false, onDisk);
    rules.workers = workers;
    EXPECT_EQ(MarkClashes(rows, rules), expectedMarked) << workers;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].clash, expected[i].clash) << workers << " threads, row " << i;
    }
  }
}

}  // namespace
