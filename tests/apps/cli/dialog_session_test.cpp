#include "apps/cli/dialog_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "apps/cli/input/command_line_drop.h"
#include "tests/core/spc_files.h"
#include "tests/core/swapping_mover.h"
#include "tests/journal/system_mover.h"
#include "core/memory_ports.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

class RenamingMover : public FileMover {
 public:
  MoveError Move(const char* from, const char* to) override {
    // Checked first because a POSIX rename silently replaces an existing file.
    if (fs::exists(to)) return MoveTargetExists;
    std::error_code error;
    fs::rename(from, to, error);
    return error ? MoveFailed : MoveOk;
  }
};

// A run cut short must leave a record of every move that was done, and of no other.
TEST(DialogSession, TellsOfEveryRowInOrderAsSoonAsItsMoveIsDone) {
  TempFolder folder;
  const std::string songs[] = {"One", "", "Three", "Four"};
  std::vector<std::string> names;
  for (int i = 0; i < 4; ++i) {
    names.push_back(folder.Name(std::to_string(i) + ".spc"));
    WriteFile(names.back(), i == 1 ? "not a sound file" : SpcBytes({.song = songs[i]}));
  }
  WriteFile(folder.Path() / "Four.spc", "in the way");

  Platform platform{std::make_unique<SameNameCodec>(), std::make_unique<RenamingMover>()};
  DialogSession session(platform, "%2", LoadOptions{});
  MemoryDrop drop(names);
  std::vector<Row> rows = session.DropAndPreview(drop, true);
  std::vector<size_t> told;
  quillory::RowDoneFunction observer([&](size_t index, const Row&) {
    told.push_back(index);
    SCOPED_TRACE(index);
    EXPECT_EQ(fs::exists(names[index]), index == 1 || index == 3);  // its own move is done
    if (index < 2) {
      EXPECT_TRUE(fs::exists(names[2])) << "a later move came first";
    }
  });
  quillory::MoveInPlace(session.Ports(), rows, *platform.mover, quillory::ClashRule::kSkip, &observer);
  EXPECT_EQ(told, (std::vector<size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(rows[0].Moved());
  EXPECT_FALSE(rows[1].named);
  EXPECT_TRUE(rows[2].Moved());
  EXPECT_EQ(rows[3].error, MoveTargetExists);
}

// Windows takes '/' for '\\' in a typed name; the renamed file stays in the folder it was in.
TEST(DialogSession, ANameTypedWithSlashesKeepsItsFileInItsFolder) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "in");
  WriteFile(folder.Path() / "in" / "b.spc", SpcBytes({.song = "Song"}));
  std::vector<std::string> names = FullNames({folder.Path().string() + "/in/b.spc"});

  Platform platform{std::make_unique<SameNameCodec>(), std::make_unique<RenamingMover>()};
  DialogSession session(platform, "%2", LoadOptions{});
  MemoryDrop drop(names);
  std::vector<Row> rows = session.DropAndPreview(drop, true);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].original, "b.spc");
  quillory::MoveInPlace(session.Ports(), rows, *platform.mover, quillory::ClashRule::kSkip, nullptr);
  EXPECT_TRUE(rows[0].Moved());
  EXPECT_TRUE(fs::exists(folder.Path() / "in" / "Song.spc"));
  EXPECT_FALSE(fs::exists(folder.Path() / "Song.spc"));
}

// A file replaced, or rewritten, after its tags were read is not renamed under them: the
// name no longer leads to the file the preview named.
TEST(DialogSession, AFileChangedSinceItWasReadKeepsItsName) {
  TempFolder folder;
  std::vector<std::string> names;
  const std::string songs[] = {"One", "Two", "Three"};
  for (const std::string& song : songs) {
    names.push_back(folder.Name(song + ".in.spc"));
    WriteFile(names.back(), SpcBytes({.song = song}));
  }
  SystemMover system;
  SwapAfterFirstMove mover(system, [&] {
    WriteFile(folder.Path() / "text", "a text file now");  // replaced: another file bears the name
    fs::rename(folder.Path() / "text", names[1]);
    WriteFile(names[2], SpcBytes({.song = "Other"}));  // rewritten in place: the same file, other tags
  });
  Platform platform{std::make_unique<SameNameCodec>(), std::make_unique<SystemMover>()};
  DialogSession session(platform, "%2", LoadOptions{});
  MemoryDrop drop(names);
  std::vector<Row> rows = session.DropAndPreview(drop, true);
  quillory::MoveInPlace(session.Ports(), rows, mover, quillory::ClashRule::kSkip, nullptr);
  EXPECT_TRUE(rows[0].Moved());
  EXPECT_EQ(rows[1].error, MoveFileChanged);
  EXPECT_EQ(rows[2].error, MoveFileChanged);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"One.spc", "Three.in.spc", "Two.in.spc"}));
}

}  // namespace
