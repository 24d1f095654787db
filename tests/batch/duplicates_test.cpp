#include "batch/duplicates.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "system/file_contents.h"
#include "system/file_identity.h"
#include "tests/system/new_temp_folder.h"

namespace {
using namespace quillory;

// Files faked by their contents; every hash and comparison counted.
struct FakeFiles {
  std::map<std::string, std::string> contents;
  std::atomic<int> sized{0};
  std::atomic<int> hashed{0};
  std::atomic<int> compared{0};
  bool collide = false;  // every hash the same: only the bytes tell files apart

  ContentRules Rules() {
    return {[this](const std::string& file) -> int64_t {
              ++sized;
              auto it = contents.find(file);
              return it == contents.end() ? -1 : static_cast<int64_t>(it->second.size());
            },
            [this](const std::string& file, uint64_t& hash) {
              ++hashed;
              hash = collide ? 7 : std::hash<std::string>{}(contents.at(file));
              return true;
            },
            [this](const std::string& a, const std::string& b) {
              ++compared;
              return contents.at(a) == contents.at(b);
            },
            3, nullptr};
  }
};

Row Named(const std::string& file, const std::string& newFile) {
  Row row;
  row.named = true;
  row.file = file;
  row.newFile = newFile;
  row.renamed = newFile.substr(newFile.rfind('/') + 1);
  return row;
}

TEST(Duplicates, SameBytesRepeatTheFirstAndOtherBytesDoNot) {
  struct Case {
    const char* what;
    std::vector<std::string> contents;  // file i is "/f<i>"
    bool collide;
    std::vector<std::ptrdiff_t> repeats;
  };
  const Case cases[] = {
      {"a copy and its first", {"aaaa", "bbbb", "aaaa", "aaaa"}, false, {-1, -1, 0, 0}},
      {"same size, other bytes", {"abcd", "abce"}, false, {-1, -1}},
      {"hashes that collide are told apart by the bytes", {"abcd", "abce", "abcd"}, true, {-1, -1, 0}},
      {"two sets of copies", {"xx", "yy", "yy", "xx"}, false, {-1, -1, 1, 0}},
      {"empty files are copies too", {"", ""}, false, {-1, 0}},
  };
  for (const Case& test : cases) {
    FakeFiles files;
    files.collide = test.collide;
    std::vector<std::string> names;
    for (size_t i = 0; i < test.contents.size(); ++i) {
      names.push_back("/f" + std::to_string(i));
      files.contents[names.back()] = test.contents[i];
    }
    EXPECT_EQ(SameContents(names, std::vector<char>(names.size(), 0), files.Rules()), test.repeats) << test.what;
  }
}

// Sizes alone tell most files apart: none of them is read.
TEST(Duplicates, FilesOfSizesNoOtherSharesAreNeverRead) {
  FakeFiles files;
  std::vector<std::string> names;
  for (int i = 0; i < 50; ++i) {
    names.push_back("/f" + std::to_string(i));
    files.contents[names.back()] = std::string(static_cast<size_t>(i), 'x');
  }
  names.push_back("/missing");
  std::vector<std::ptrdiff_t> repeats = SameContents(names, std::vector<char>(names.size(), 0), files.Rules());
  EXPECT_EQ(std::count(repeats.begin(), repeats.end(), -1), 51);
  EXPECT_EQ(files.hashed, 0);
  EXPECT_EQ(files.compared, 0);
}

// With a hash of the files' heads (here their first two bytes), files of one size whose
// heads differ are never hashed whole; those sharing a head are still told by every byte.
TEST(Duplicates, FilesWhoseHeadsDifferAreNeverReadWhole) {
  FakeFiles files;
  ContentRules rules = files.Rules();
  std::atomic<int> headed{0};
  rules.headHashOf = [&](const std::string& file, uint64_t& hash) {
    ++headed;
    hash = std::hash<std::string>{}(files.contents.at(file).substr(0, 2));
    return true;
  };
  const std::vector<std::string> contents{"aaXX", "bbXX", "aaXX", "ccXX", "aaYY", "dd"};
  std::vector<std::string> names;
  for (size_t i = 0; i < contents.size(); ++i) {
    names.push_back("/f" + std::to_string(i));
    files.contents[names.back()] = contents[i];
  }
  std::vector<std::ptrdiff_t> repeats = SameContents(names, std::vector<char>(names.size(), 0), rules);
  EXPECT_EQ(repeats, (std::vector<std::ptrdiff_t>{-1, -1, 0, -1, -1, -1}));
  EXPECT_EQ(headed, 5);         // "dd" alone has its size
  EXPECT_EQ(files.hashed, 3);   // the three heads "aa"
}

// Among many files of one size, those sharing a head are found wherever their heads' keys
// fall, whole groups of them and pairs alike, and no other file is read whole.
TEST(Duplicates, ManyFilesOfOneSizeAreReadWholeOnlyWhereHeadsMeet) {
  FakeFiles files;
  ContentRules rules = files.Rules();
  rules.headHashOf = [&](const std::string& file, uint64_t& hash) {
    hash = std::hash<std::string>{}(files.contents.at(file).substr(0, 4));
    return true;
  };
  std::vector<std::string> names;
  std::vector<std::ptrdiff_t> expected;
  for (int i = 0; i < 600; ++i) {
    names.push_back("/f" + std::to_string(i));
    char head[5];
    std::snprintf(head, sizeof head, "%04d", i);
    std::string contents = std::string(head) + "tail";
    expected.push_back(-1);
    if (i % 50 == 49) {  // a copy of the first file
      contents = files.contents.at("/f0");
      expected.back() = 0;
    } else if (i % 97 == 96) {  // a copy of the file before it
      contents = files.contents.at(names[names.size() - 2]);
      expected.back() = static_cast<std::ptrdiff_t>(names.size() - 2);
    }
    files.contents[names.back()] = contents;
  }
  EXPECT_EQ(SameContents(names, std::vector<char>(names.size(), 0), rules), expected);
  EXPECT_EQ(files.hashed, 12 + 1 + 2 * 6);  // the 12 copies of the first and the first, 6 pairs
}

// The rows' identities, read with their tags, tell their files' sizes and heads: no file is
// opened for them, and only those sharing both are read whole.
TEST(Duplicates, TheIdentitiesReadWithTheTagsTellSizesAndHeads) {
  FakeFiles files;
  std::atomic<int> headed{0};
  auto head = [&](const std::string& file) { return std::hash<std::string>{}(files.contents.at(file).substr(0, 2)); };
  ContentRules rules = files.Rules();
  rules.headHashOf = [&](const std::string& file, uint64_t& hash) {
    ++headed;
    hash = head(file);
    return true;
  };
  files.contents = {{"/a.spc", "aaXX"}, {"/b.spc", "bbXX"}, {"/c.spc", "aaXX"}, {"/d.spc", "aaYY"}};
  std::vector<Row> rows;
  for (const auto& [file, bytes] : files.contents) {
    rows.push_back(Named(file, file + ".new"));
    rows.back().read = {.device = 1, .inode = 1, .size = bytes.size(), .modified = 1, .header = head(file),
                        .known = true, .headerKnown = true};
  }
  EXPECT_EQ(MarkDuplicates(rows, rules), 1);
  EXPECT_EQ(rows[2].duplicateOf, "/a.spc");
  EXPECT_EQ(files.sized, 0);
  EXPECT_EQ(headed, 0);
  EXPECT_EQ(files.hashed, 3);  // the heads "aa"
}

// A copy already filed under its new name keeps its place; the other copy waits.
TEST(Duplicates, TheRowAlreadyBearingItsNameIsTheOneKept) {
  FakeFiles files;
  files.contents = {{"/dl/a.spc", "song"}, {"/lib/Song.spc", "song"}, {"/dl/b.spc", "other"}};
  std::vector<Row> rows{Named("/dl/a.spc", "/lib/Song.spc"), Named("/lib/Song.spc", "/lib/Song.spc"),
                        Named("/dl/b.spc", "/lib/Other.spc")};
  EXPECT_EQ(MarkDuplicates(rows, files.Rules()), 1);
  EXPECT_EQ(rows[0].duplicateOf, "/lib/Song.spc");
  EXPECT_FALSE(rows[0].named);
  EXPECT_TRUE(rows[1].named);
  EXPECT_TRUE(rows[2].named && rows[2].duplicateOf.empty());
}

// A status row is never moved, so it is compared with nothing.
TEST(Duplicates, OnlyRowsThatWouldMoveAreCompared) {
  FakeFiles files;
  files.contents = {{"/a.spc", "same"}, {"/b.spc", "same"}};
  std::vector<Row> rows{Named("/a.spc", "/A.spc"), Named("/b.spc", "/B.spc")};
  rows[0].named = false;
  EXPECT_EQ(MarkDuplicates(rows, files.Rules()), 0);
}

// A clash with a file of the same bytes is a duplicate of it; with another file it stays a clash.
TEST(Duplicates, AClashingFileOfTheSameBytesMakesADuplicate) {
  FakeFiles files;
  files.contents = {{"/dl/a.spc", "song"}, {"/lib/Song.spc", "song"}, {"/dl/b.spc", "tune"}, {"/lib/Tune.spc", "TUNE"}};
  std::vector<Row> rows{Named("/dl/a.spc", "/lib/Song.spc"), Named("/dl/b.spc", "/lib/Tune.spc"),
                        Named("/dl/c.spc", "/lib/New.spc")};
  for (Row& row : rows) row.clash = Clash::kWithFile;
  rows[2].clash = Clash::kNone;
  EXPECT_EQ(MarkDuplicatesOfFiles(rows, files.Rules()), 1);
  EXPECT_EQ(rows[0].duplicateOf, "/lib/Song.spc");
  EXPECT_EQ(rows[0].clash, Clash::kNone);
  EXPECT_EQ(rows[1].clash, Clash::kWithFile);
  EXPECT_TRUE(rows[1].duplicateOf.empty());
}

// The disk's rules: the bytes of whole files, a block at a time and beyond one block.
TEST(Duplicates, FilesOnDiskCompareByEveryByte) {
  const std::filesystem::path folder = NewTempFolder("quillory-duplicates");
  const std::string big(200000, 'q');
  std::string bigOther = big;
  bigOther[150000] = 'r';  // in the third block
  const std::pair<const char*, std::string> written[] = {
      {"a", big}, {"b", bigOther}, {"c", big}, {"d", "short"}, {"e", "short"}};
  std::vector<std::string> names;
  for (const auto& [name, bytes] : written) {
    std::ofstream((folder / name).string(), std::ios::binary) << bytes;
    names.push_back((folder / name).string());
  }
  names.push_back((folder / "gone").string());
  names.push_back(folder.string());  // a folder is no file
  std::vector<std::ptrdiff_t> expected{-1, -1, 0, -1, 3, -1, -1};
  EXPECT_EQ(SameContents(names, std::vector<char>(names.size(), 0), DiskContentRules(2)), expected);
  // A file's head is hashed as its identity keeps it, so that the two may be matched.
  uint64_t head = 0;
  ASSERT_TRUE(HashFileHead(names[0], head));
  EXPECT_EQ(head, IdentityOf(names[0]).header);
  std::filesystem::remove_all(folder);
}

}  // namespace
