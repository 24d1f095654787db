// A folder in a drop stands for its regular files, on a real folder tree.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "system/folder_files.h"
#include "tests/system/new_temp_folder.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

// Builds a fresh tree for each test, so one test's permission changes or extra files cannot reach
// another.
class FolderFiles : public testing::Test {
 protected:
  void SetUp() override {
    root_ = NewTempFolder("quillory-folders");
    // top/ holds files out of name order, a FIFO, a symlink to a file, one that leads
    // nowhere, a symlinked folder and two subfolders, one of them nested.
    for (const char* folder : {"top", "top/b-sub", "top/a-sub", "top/a-sub/deeper", "elsewhere"}) {
      // create_directory makes one level only, so a parent must stand before its children in the
      // list.
      fs::create_directory(root_ / folder);
    }
    for (const char* file : {"top/z.spc", "top/B.spc", "top/a.spc", "top/b-sub/1.spc",
                             "top/a-sub/2.spc", "top/a-sub/deeper/3.spc", "elsewhere/x.spc"}) {
      std::ofstream(root_ / file) << "x";
    }
    // A FIFO has a name in the folder but is no regular file, so no expected list contains it. A
    // failure here ends SetUp and the test body is not run.
    ASSERT_EQ(mkfifo((root_ / "top/fifo").c_str(), 0600), 0);
    fs::create_symlink(root_ / "elsewhere", root_ / "top/linked-folder");
    fs::create_symlink(root_ / "elsewhere/x.spc", root_ / "top/linked.spc");
    fs::create_symlink(root_ / "nowhere.spc", root_ / "top/dangling.spc");
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> Expand(std::vector<std::string> names, bool recursive) {
    // Cleared first, so errors_ tells of the latest expansion alone.
    errors_.clear();
    return ExpandFolders(names, recursive, errors_);
  }
  std::string At(const std::string& name) const { return (root_ / name).string(); }

  fs::path root_;
  std::vector<FolderError> errors_;
};

TEST_F(FolderFiles, AFolderStandsForItsRegularFilesInNameOrder) {
  for (const std::string& top : {At("top"), At("top/"), At("top/.")}) {
    // Names keep the order they were given in, and duplicates stay: z.spc comes once by its own
    // name and again from the folder. A name that does not exist passes through without an error.
    // "B.spc" precedes "a.spc" because the order goes by bytes, 'B' being 0x42 and 'a' 0x61.
    EXPECT_EQ(Expand({At("top/z.spc"), top, "missing.spc"}, false),
              (std::vector<std::string>{At("top/z.spc"), At("top/B.spc"), At("top/a.spc"),
                                        At("top/linked.spc"), At("top/z.spc"), "missing.spc"}))
        << top;
    EXPECT_TRUE(errors_.empty());
  }
}

TEST_F(FolderFiles, RecursionWalksSubfoldersButNotSymlinkedOnes) {
  // A folder's own files come before those of its subfolders, and each subfolder is finished,
  // deeper ones included, before the next: a-sub, a-sub/deeper, then b-sub.
  EXPECT_EQ(Expand({At("top")}, true),
            (std::vector<std::string>{At("top/B.spc"), At("top/a.spc"), At("top/linked.spc"),
                                      At("top/z.spc"), At("top/a-sub/2.spc"),
                                      At("top/a-sub/deeper/3.spc"), At("top/b-sub/1.spc")}));
  // A symlinked folder named by the user is meant, and so is read.
  EXPECT_EQ(Expand({At("top/linked-folder")}, true),
            (std::vector<std::string>{At("top/linked-folder/x.spc")}));
}

TEST_F(FolderFiles, AFolderThatCannotBeReadGivesTheSystemsReason) {
  FolderListing listing;
  std::string reason;
  EXPECT_FALSE(ListFolder(At("gone/"), listing, reason));
  EXPECT_EQ(reason, "No such file or directory");

  // Permission bits do not stop root, so the unreadable folder below could not be set up. The
  // missing folder above has been checked by then.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  fs::permissions(root_ / "top/b-sub", fs::perms::none);
  std::vector<std::string> files = Expand({At("top")}, true);
  // Given back before any check, as a failed ASSERT would leave the test with a folder that
  // TearDown cannot empty.
  fs::permissions(root_ / "top/b-sub", fs::perms::owner_all);
  // b-sub is walked last, so without its file the list ends with that of a-sub/deeper: one
  // unreadable folder does not cost the files found elsewhere.
  EXPECT_EQ(files.back(), At("top/a-sub/deeper/3.spc"));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].folder, At("top/b-sub/"));
  EXPECT_EQ(errors_[0].reason, "Permission denied");
}

}  // namespace
