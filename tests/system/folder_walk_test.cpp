/*
 * Checks, on real folders, that files and folders are made, moved and removed below a base without
 * passing through a symlink. FolderWalk goes down from the base one name at a time, making or
 * entering each folder, and MoveHere then puts a file into the folder reached. RemoveEmptyFolder
 * and BetweenFoldersMover cover the way back, when made folders are removed and files returned.
 * Most refusals are checked twice, by the code returned and by what is left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/folder_walk.h"
#include "system/posix/no_replace_mover.h"
#include "tests/core/spc_files.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

class FolderWalkTest : public ::testing::Test {
 protected:
  // The closing slash matters: names are appended to it directly, and Path() is compared with it
  // as it stands.
  std::string Base() const { return folder.Path().string() + "/"; }
  // Whether the walk may make it, and every folder it was told of.
  std::function<bool(const std::string&)> Allow(bool allow = true) {
    // Records the path before answering, so a refused folder is recorded too. It holds the
    // fixture's address and must not outlive the test.
    return [this, allow](const std::string& made) {
      told.push_back(made);
      return allow;
    };
  }

  TempFolder folder;
  // A tree apart from the base for planted links to lead to: whatever is written or removed
  // through such a link shows here.
  TempFolder outside;
  std::vector<std::string> told;
};

TEST_F(FolderWalkTest, MakesWhatIsMissingTellingItFirstAndEntersWhatExists) {
  FolderWalk walk(Base());
  ASSERT_TRUE(walk.IsOpen());
  EXPECT_EQ(walk.Enter("Game", Allow()), FolderWalk::kMade);
  EXPECT_EQ(walk.Enter("Disc 1", Allow()), FolderWalk::kMade);
  EXPECT_EQ(told, (std::vector<std::string>{Base() + "Game/", Base() + "Game/Disc 1/"}));
  EXPECT_EQ(walk.Path(), Base() + "Game/Disc 1/");
  WriteFile(folder.Path() / "a.spc", "a");
  // The source is a full path, the target a bare name in the folder the walk has reached.
  EXPECT_EQ(walk.MoveHere((Base() + "a.spc").c_str(), "b.spc"), MoveOk);
  EXPECT_EQ(ReadFile(folder.Path() / "Game" / "Disc 1" / "b.spc"), "a");

  told.clear();
  FolderWalk again(Base());
  // A folder that exists is entered without asking, so the callback hears only of folders about to
  // be made.
  EXPECT_EQ(again.Enter("Game", Allow()), FolderWalk::kEntered);
  EXPECT_TRUE(told.empty());
}

TEST_F(FolderWalkTest, NeitherFollowsALinkNorTakesAFileNorMakesWhatItMayNot) {
  fs::create_directory_symlink(outside.Path(), folder.Path() / "Link");
  WriteFile(folder.Path() / "File", "x");
  struct Case {
    const char* name;
    bool allow;
    FolderWalk::Step step;
  };
  // "Link" leads to a real folder that could be entered, and is still unsafe. ".." and "a/b" fail
  // even with leave to make them, as neither is the name of one folder directly below.
  const Case cases[] = {
      {"Link", true, FolderWalk::kUnsafe},
      {"File", true, FolderWalk::kUnsafe},
      {"Denied", false, FolderWalk::kFailed},
      {"..", true, FolderWalk::kFailed},
      {"a/b", true, FolderWalk::kFailed},
  };
  for (const Case& c : cases) {
    FolderWalk walk(Base());
    EXPECT_EQ(walk.Enter(c.name, Allow(c.allow)), c.step) << c.name;
    // A failed step leaves the walk where it was.
    EXPECT_EQ(walk.Path(), Base()) << c.name;
  }
  EXPECT_FALSE(fs::exists(folder.Path() / "Denied"));
  EXPECT_TRUE(fs::is_empty(outside.Path()));
}

// The walk holds the folder it entered: a folder swapped for a link afterwards is not
// where the file goes.
TEST_F(FolderWalkTest, MovesIntoTheFolderEnteredEvenWhenItsNameNowLeadsElsewhere) {
  FolderWalk walk(Base());
  ASSERT_EQ(walk.Enter("Game", Allow()), FolderWalk::kMade);
  // The rename changes the folder's name, not the folder, so the walk still holds what is now
  // "Moved". Looking the path up again would lead through the new link and drop a.spc into the
  // outside folder.
  fs::rename(folder.Path() / "Game", folder.Path() / "Moved");
  fs::create_directory_symlink(outside.Path(), folder.Path() / "Game");
  WriteFile(folder.Path() / "a.spc", "a");
  EXPECT_EQ(walk.MoveHere((Base() + "a.spc").c_str(), "a.spc"), MoveOk);
  EXPECT_TRUE(fs::is_empty(outside.Path()));
  EXPECT_EQ(ReadFile(folder.Path() / "Moved" / "a.spc"), "a");
}

TEST_F(FolderWalkTest, NeverReplacesAFile) {
  WriteFile(folder.Path() / "a.spc", "a");
  WriteFile(folder.Path() / "b.spc", "b");
  FolderWalk walk(Base());
  EXPECT_EQ(walk.MoveHere((Base() + "a.spc").c_str(), "b.spc"), MoveTargetExists);
  EXPECT_EQ(ReadFile(folder.Path() / "b.spc"), "b");
  EXPECT_EQ(ReadFile(folder.Path() / "a.spc"), "a");
}

TEST_F(FolderWalkTest, RemovesAFolderOnlyWhenEmptyAndNeverALink) {
  fs::create_directory(folder.Path() / "Empty");
  fs::create_directory(folder.Path() / "Full");
  WriteFile(folder.Path() / "Full" / "other.spc", "o");
  fs::create_directory_symlink(outside.Path(), folder.Path() / "Link");
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "Empty/"), FolderRemoval::kRemoved);
  // Removing it a second time is told apart from a failure: the folder is simply gone.
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "Empty/"), FolderRemoval::kGone);
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "Full/"), FolderRemoval::kKept);
  // The link's target is empty, so a check for emptiness alone would not stop this removal.
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "Link/"), FolderRemoval::kUnsafe);
  EXPECT_TRUE(fs::exists(folder.Path() / "Full" / "other.spc"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "Link"));
}

// A made folder is reached from the batch's base one folder at a time: a link planted in
// place of the folder, or of one on the way to it, leads nowhere, and the folder behind
// it stays.
TEST_F(FolderWalkTest, ALinkPlantedOnTheWayToAMadeFolderKeepsWhatLiesBehindIt) {
  // Through the link, G1/G1/ below the base names a real, empty folder, which a plain removal by
  // path would delete.
  fs::create_directories(outside.Path() / "G1" / "G1");
  fs::create_directory_symlink(outside.Path() / "G1", folder.Path() / "G1");
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "G1/G1/"), FolderRemoval::kUnsafe);  // a middle element
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "G1/"), FolderRemoval::kUnsafe);     // the last
  EXPECT_TRUE(fs::is_directory(outside.Path() / "G1" / "G1"));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "G1"));
  // A folder missing on the way counts as gone, just like a missing last one.
  EXPECT_EQ(RemoveEmptyFolder(Base(), Base() + "Missing/G1/"), FolderRemoval::kGone);
  EXPECT_EQ(RemoveEmptyFolder(Base() + "G1/", Base() + "Elsewhere/"), FolderRemoval::kKept);  // not below
}

// The file a batch moved below its base goes back only the way it came: not through a link.
TEST_F(FolderWalkTest, AFileIsNotMovedBackThroughAPlantedLink) {
  fs::create_directories(folder.Path() / "G1.moved" / "G1");
  WriteFile(folder.Path() / "G1.moved" / "G1" / "S.spc", "s");
  fs::create_directory_symlink(folder.Path() / "G1.moved", folder.Path() / "G1");
  NoReplaceMover same;
  BetweenFoldersMover mover(same, {Base()});
  // S.spc can be reached through the link, so a plain rename of the same two paths would succeed.
  // The mover has to notice that G1 is no longer a folder of its own.
  EXPECT_EQ(mover.Move((Base() + "G1/G1/S.spc").c_str(), (Base() + "f1.spc").c_str()), MoveFolderChanged);
  EXPECT_TRUE(fs::exists(folder.Path() / "G1.moved" / "G1" / "S.spc"));
  EXPECT_FALSE(fs::exists(folder.Path() / "f1.spc"));
  // Removes the link alone, not what it leads to. With the real folder back under its name the
  // same move succeeds, so the link was the only reason for the refusal.
  fs::remove(folder.Path() / "G1");
  fs::rename(folder.Path() / "G1.moved", folder.Path() / "G1");
  EXPECT_EQ(mover.Move((Base() + "G1/G1/S.spc").c_str(), (Base() + "f1.spc").c_str()), MoveOk);
  EXPECT_EQ(ReadFile(folder.Path() / "f1.spc"), "s");
}

TEST_F(FolderWalkTest, MovesBackBetweenFoldersAndInsideOneThroughItsOwnMover) {
  fs::create_directory(folder.Path() / "Game");
  WriteFile(folder.Path() / "Game" / "Song.spc", "s");
  NoReplaceMover same;
  BetweenFoldersMover mover(same);
  EXPECT_EQ(mover.Move((Base() + "Game/Song.spc").c_str(), (Base() + "a.spc").c_str()), MoveOk);
  EXPECT_EQ(ReadFile(folder.Path() / "a.spc"), "s");
  EXPECT_EQ(mover.Move((Base() + "a.spc").c_str(), (Base() + "b.spc").c_str()), MoveOk);
  // A target ending in a slash names a folder and no file, so it is refused instead of being read
  // as "into Game under the old name".
  EXPECT_EQ(mover.Move((Base() + "b.spc").c_str(), (Base() + "Game/").c_str()), MoveNameInvalid);
  EXPECT_TRUE(fs::exists(folder.Path() / "b.spc"));
}

}  // namespace
