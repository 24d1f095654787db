// A set's members made as files, for rows built by the test: what is made, and what a set
// that fails part-way leaves (nothing of it).
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/batch.h"
#include "core/status_texts.h"
#include "system/file_contents.h"
#include "system/path.h"
#include "tests/core/spc_files.h"
#include "tests/sets/set_fixtures.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

// The named row of member `index`, made as `name` in the folder "Set" beside the set.
Row MemberRow(const TempFolder& music, const std::string& set, int index, const std::string& bytes,
              const std::string& name) {
  Row row;
  row.named = row.fromSet = true;
  row.file = set;
  row.set.Edit().memberIndex = index;
  row.set.Edit().memberSize = int64_t(bytes.size());
  row.set.Edit().memberHash = ContentHash(bytes);
  row.foldered.Edit().base = music.Name("");
  row.foldered.Edit().elements = {"Set", name};
  row.newFile = music.Name("Set") + kFolderSeparator + name;
  return row;
}

TEST(MakeFromSets, EachNamedMemberIsMadeByteForByteAndTheOthersAreRead) {
  TempFolder music;
  SetMembers members = ThreeSongs();
  std::string set = MakeRarSet(music.Path(), "Set.rsn", members);
  std::vector<Row> rows{MemberRow(music, set, 0, members[0].second, "one.spc"),
                        MemberRow(music, set, 2, members[2].second, "three.spc")};
  quillory::MakeFromSets(rows, nullptr);
  EXPECT_TRUE(rows[0].unpacked && rows[1].unpacked);
  EXPECT_EQ(rows[0].foldered->folders, std::vector<std::string>{music.Name("Set") + kFolderSeparator});
  EXPECT_TRUE(ReadFile(music.Path() / "Set" / "one.spc") == members[0].second);
  EXPECT_TRUE(ReadFile(music.Path() / "Set" / "three.spc") == members[2].second);
  EXPECT_EQ(FileNames(music.Path() / "Set").size(), 2u);
}

// The set read at the preview is not the set read now (it was replaced, or a member was
// rewritten meanwhile): what it made goes again, with its folder, and every row says why.
TEST(MakeFromSets, ASetThatChangedSinceItWasReadMakesNothing) {
  TempFolder music;
  SetMembers members = ThreeSongs();
  std::string set = MakeRarSet(music.Path(), "Set.rsn", members);
  std::vector<Row> rows{MemberRow(music, set, 0, members[0].second, "one.spc"),
                        MemberRow(music, set, 1, members[1].second, "two.spc"),
                        MemberRow(music, set, 2, "not what the set holds now", "three.spc")};
  quillory::MakeFromSets(rows, nullptr);
  for (const Row& row : rows) {
    EXPECT_FALSE(row.unpacked || row.Moved());
    EXPECT_STREQ(row.reason, kMoveTextSetChanged);
  }
  EXPECT_FALSE(fs::exists(music.Path() / "Set"));
}

TEST(MakeFromSets, ASetDamagedPartWayMakesNothing) {
  TempFolder music;
  SetMembers members = ThreeSongs();
  RarArchive archive;
  for (const auto& [name, bytes] : members) archive.members.push_back({name, {bytes.begin(), bytes.end()}});
  std::string set = MakeRarSet(music.Path(), "Set.rsn", archive);
  std::vector<Row> rows{MemberRow(music, set, 0, members[0].second, "one.spc"),
                        MemberRow(music, set, 2, members[2].second, "three.spc")};
  archive.members[2].wrongCrc = true;  // damaged after the preview read it
  MakeRarSet(music.Path(), "Set.rsn", archive);
  fs::create_directory(music.Path() / "Set");
  WriteFile(music.Path() / "Set" / "mine.txt", "kept");
  quillory::MakeFromSets(rows, nullptr);
  EXPECT_STREQ(rows[0].reason, kMoveTextSetUnreadable);
  EXPECT_EQ(FileNames(music.Path() / "Set"), std::vector<std::string>{"mine.txt"});
}

TEST(MakeFromSets, AFileOfTheNameIsNeverReplaced) {
  TempFolder music;
  SetMembers members = ThreeSongs();
  std::string set = MakeRarSet(music.Path(), "Set.rsn", members);
  fs::create_directory(music.Path() / "Set");
  WriteFile(music.Path() / "Set" / "one.spc", "mine");
  fs::create_symlink(music.Path() / "elsewhere", music.Path() / "Set" / "two.spc");
  std::vector<Row> rows{MemberRow(music, set, 0, members[0].second, "one.spc"),
                        MemberRow(music, set, 1, members[1].second, "two.spc"),
                        MemberRow(music, set, 2, members[2].second, "three.spc")};
  quillory::MakeFromSets(rows, nullptr);
  EXPECT_EQ(rows[0].error, MoveTargetExists);
  EXPECT_EQ(rows[1].error, MoveTargetExists);
  EXPECT_TRUE(rows[2].unpacked);
  EXPECT_EQ(ReadFile(music.Path() / "Set" / "one.spc"), "mine");
  EXPECT_FALSE(fs::exists(music.Path() / "elsewhere"));
}

}  // namespace
