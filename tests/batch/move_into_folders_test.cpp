// rename --folders for one row, its move played by a mover of the test's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/batch.h"
#include "system/folder_walk.h"
#include "system/path.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;

// A move that fails once the walk has made the row's folders (as a folder that may not be
// written, a full disk or a file system error would make it) leaves none of them behind.
TEST(MoveIntoFolders, AMoveThatFailsLeavesNoFolderItMade) {
  TempFolder music;
  WriteFile(music.Path() / "a.spc", "bytes");
  Row row;
  row.named = true;
  row.base = music.Name("");
  row.elements = {"Game", "Disc 1", "Song.spc"};
  row.file = music.Name("a.spc");
  row.newFile = row.base + "Game" + kFolderSeparator + "Disc 1" + kFolderSeparator + "Song.spc";
  struct Failing : FileMover {
    MoveError Move(const char*, const char* to) override {
      madeFirst = fs::is_directory(fs::path(to).parent_path());
      return MoveAccessDenied;
    }
    bool madeFirst = false;
  } failing;
  WalkMover walkMover;
  std::vector<Row> rows{row};
  quillory::MoveIntoFolders(rows, nullptr, walkMover, failing, quillory::ClashRule::kSkip, nullptr);
  row = rows[0];
  EXPECT_TRUE(failing.madeFirst);
  EXPECT_FALSE(row.moved);
  EXPECT_EQ(row.error, MoveAccessDenied);
  EXPECT_TRUE(row.folders.empty());
  EXPECT_EQ(FileNames(music.Path()), std::vector<std::string>{"a.spc"});
}

}  // namespace
