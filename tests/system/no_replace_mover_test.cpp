#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

#include "system/posix/no_replace_mover.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;

// The atomic rename and the link fallback must keep the same promises.
struct MoveWay {
  const char* name;
  MoveError (*move)(const char*, const char*);
  friend void PrintTo(const MoveWay& c, std::ostream* os) { *os << c.name; }
};

MoveError MoveWithMover(const char* from, const char* to) { return NoReplaceMover().Move(from, to); }

class MoveTest : public ::testing::TestWithParam<MoveWay> {
 protected:
  MoveError Move(const fs::path& from, const fs::path& to) {
    return GetParam().move(from.c_str(), to.c_str());
  }
  fs::path In(const std::string& name) const { return folder.Path() / name; }

  TempFolder folder;
};

TEST_P(MoveTest, MovesAFileToAFreeName) {
  WriteFile(In("old.spc"), "bytes");
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"new.spc"});
  EXPECT_EQ(ReadFile(In("new.spc")), "bytes");
}

TEST_P(MoveTest, NeverReplacesAFile) {
  WriteFile(In("old.spc"), "moving");
  WriteFile(In("new.spc"), "staying");
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveTargetExists);
  EXPECT_EQ(ReadFile(In("old.spc")), "moving");
  EXPECT_EQ(ReadFile(In("new.spc")), "staying");
}

TEST_P(MoveTest, NeverReplacesAFolder) {
  WriteFile(In("old.spc"), "moving");
  fs::create_directory(In("new.spc"));
  EXPECT_EQ(Move(In("old.spc"), In("new.spc")), MoveTargetExists);
  EXPECT_EQ(ReadFile(In("old.spc")), "moving");
  EXPECT_TRUE(fs::is_directory(In("new.spc")));
}

TEST_P(MoveTest, ReportsAMissingSource) {
  EXPECT_EQ(Move(In("gone.spc"), In("new.spc")), MoveSourceMissing);
  EXPECT_TRUE(FileNames(folder.Path()).empty());
}

TEST_P(MoveTest, ReportsANameTooLongAndKeepsTheFile) {
  WriteFile(In("old.spc"), "bytes");
  EXPECT_EQ(Move(In("old.spc"), In(std::string(256, 'n'))), MoveNameTooLong);
  EXPECT_EQ(ReadFile(In("old.spc")), "bytes");
}

TEST_P(MoveTest, ReportsAFolderItMayNotWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser may write anywhere";
  fs::create_directory(In("locked"));
  WriteFile(In("locked") / "old.spc", "bytes");
  fs::permissions(In("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(Move(In("locked") / "old.spc", In("locked") / "new.spc"), MoveAccessDenied);
  fs::permissions(In("locked"), fs::perms::owner_all);
  EXPECT_EQ(ReadFile(In("locked") / "old.spc"), "bytes");
}

// Renaming a folder twice must not report its already renamed files as failures, nor a
// file that has gone meanwhile as moved.
TEST(NoReplaceMover, AFileAlreadyBearingItsNewNameIsDoneIfItIsThere) {
  TempFolder folder;
  fs::path name = folder.Path() / "same.spc";
  EXPECT_EQ(NoReplaceMover().Move(name.c_str(), name.c_str()), MoveSourceMissing);
  WriteFile(name, "bytes");
  EXPECT_EQ(NoReplaceMover().Move(name.c_str(), name.c_str()), MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"same.spc"});
  EXPECT_EQ(ReadFile(name), "bytes");
}

// Whatever name the caller built, a file never leaves its folder and no name is cut.
TEST(NoReplaceMover, RefusesATargetOutsideTheFilesFolder) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "sub");
  fs::path file = folder.Path() / "sub" / "a.spc";
  WriteFile(file, "bytes");
  const std::string inFolder = (folder.Path() / "sub").string() + "/";
  const std::string targets[] = {
      folder.Path().string() + "/escaped.spc",
      inFolder + "../escaped.spc",
      inFolder + "deeper/b.spc",
      inFolder + "..",
      inFolder + ".",
      inFolder,
      "/tmp/escaped.spc",
  };
  for (const std::string& target : targets) {
    EXPECT_EQ(NoReplaceMover().Move(file.c_str(), target.c_str()), MoveNameInvalid) << target;
  }
  EXPECT_EQ(ReadFile(file), "bytes");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"sub"});
  EXPECT_EQ(NoReplaceMover().Move(file.c_str(), (inFolder + "b.spc").c_str()), MoveOk);
}

INSTANTIATE_TEST_SUITE_P(Ways, MoveTest,
                         ::testing::Values(MoveWay{"NoReplaceRename", MoveWithMover},
                                           MoveWay{"LinkThenUnlink", MoveByLink}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
