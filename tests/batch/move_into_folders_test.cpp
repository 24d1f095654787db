// rename --folders for one row, its move played by a mover of the test's own.
#include <gtest/gtest.h>

#include <filesystem>

#include "batch/batch.h"
#include "system/folder_walk.h"
#include "system/path.h"
#include "system/journal_file.h"
#include "tests/core/spc_files.h"
#include "tests/core/swapping_mover.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

// A move that fails once the walk has made the row's folders (as a folder that may not be
// written, a full disk or a file system error would make it) leaves none of them behind.
TEST(MoveIntoFolders, AMoveThatFailsLeavesNoFolderItMade) {
  TempFolder music;
  WriteFile(music.Path() / "a.spc", "bytes");
  Row row;
  row.named = true;
  row.foldered.Edit().base = music.Name("");
  row.foldered.Edit().elements = {"Game", "Disc 1", "Song.spc"};
  row.file = music.Name("a.spc");
  row.newFile = row.foldered->base + "Game" + kFolderSeparator + "Disc 1" + kFolderSeparator + "Song.spc";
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
  EXPECT_FALSE(row.Moved());
  EXPECT_EQ(row.error, MoveAccessDenied);
  EXPECT_TRUE(row.foldered->folders.empty());
  EXPECT_EQ(FileNames(music.Path()), std::vector<std::string>{"a.spc"});
}

// A file replaced after its tags were read is not filed under them: its row fails, and the
// folder its move would have needed is not left behind.
TEST(MoveIntoFolders, AFileReplacedSinceItWasReadStaysWhereItIs) {
  TempFolder music;
  std::vector<Row> rows;
  for (const char* name : {"a", "b"}) {
    WriteFile(music.Path() / (std::string(name) + ".spc"), std::string("bytes of ") + name);
    Row row;
    row.named = true;
    row.foldered.Edit().base = music.Name("");
    row.foldered.Edit().elements = {std::string("Game ") + name, "Song.spc"};
    row.file = music.Name(std::string(name) + ".spc");
    row.newFile = row.foldered->base + row.foldered->elements[0] + kFolderSeparator + "Song.spc";
    row.read = IdentityOf(row.file);
    rows.push_back(row);
  }
  WalkMover walkMover;
  SwapAfterFirstMove swapping(walkMover, [&] {
    WriteFile(music.Path() / "text", "a text file now");
    fs::rename(music.Path() / "text", music.Path() / "b.spc");
  });
  quillory::MoveIntoFolders(rows, nullptr, walkMover, swapping, quillory::ClashRule::kSkip, nullptr);
  EXPECT_TRUE(rows[0].Moved());
  EXPECT_EQ(rows[1].error, MoveFileChanged);
  EXPECT_EQ(FileNames(music.Path()), (std::vector<std::string>{"Game a", "b.spc"}));
}

}  // namespace
