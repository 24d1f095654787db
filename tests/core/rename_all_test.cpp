/*
 * Presses rename on a previewed list and checks the files on disk, the rows left in the table and
 * the log of tried moves. The usual order is drop, preview, rename, since the renaming works on
 * the rows the preview made. A row leaves the table when its move succeeds, while status rows and
 * failed moves stay. Files are told apart by the song title in their bytes, so a test can see
 * which file ended up under a name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/renamer_fixture.h"
#include "core/status_texts.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using RenameAllTest = RenamerTest;

TEST_F(RenameAllTest, MovesEveryNamedFileAndEmptiesTheList) {
  DropFiles({AddSpc("a.spc", {.song = "Alpha"}), AddSpc("b.spc", {.song = "Beta"})});
  Preview("%2");
  ASSERT_TRUE(button.enabled);
  Rename();
  EXPECT_TRUE((table.Count() == 0));
  EXPECT_FALSE(button.enabled);
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"Alpha.spc", "Beta.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "Alpha.spc"), SpcBytes({.song = "Alpha"}));
}

TEST_F(RenameAllTest, SkipsAStatusRowAndKeepsThePairing) {
  std::string text = folder.Name("notes.txt");
  WriteFile(text, "text");
  // The status row sits between two named ones. If the renaming lost step between rows and entries
  // after removing the first, c.spc would get the wrong name or none.
  DropFiles({AddSpc("a.spc", {.song = "Alpha"}), text, AddSpc("c.spc", {.song = "Gamma"})});
  Preview("%2");
  Rename();
  EXPECT_EQ(Column0(), Texts{"notes.txt"});
  EXPECT_EQ(Column1(), Texts{kStatusNotSpc});
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"Alpha.spc", "Gamma.spc", "notes.txt"}));
}

TEST_F(RenameAllTest, LeavesAFailedMoveAloneAndGoesOn) {
  std::vector<std::string> files;
  for (std::string n : {"1", "2", "3", "4", "5"}) files.push_back(AddSpc(n + ".spc", {.song = "S" + n}));
  std::string blocker = SpcBytes({.song = "already here"});
  // Occupies the name the third file is to get. Its title differs from S3, so the checks below can
  // tell that neither file was overwritten.
  WriteFile(folder.Path() / "S3.spc", blocker);
  DropFiles(files);
  Preview("%2");
  Rename();

  EXPECT_EQ(Column0(), Texts{"3.spc"});
  EXPECT_EQ(Column1(), Texts{"S3.spc"});
  EXPECT_EQ(FileNames(folder.Path()),
            (Texts{"3.spc", "S1.spc", "S2.spc", "S3.spc", "S4.spc", "S5.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "3.spc"), SpcBytes({.song = "S3"}));
  EXPECT_EQ(ReadFile(folder.Path() / "S3.spc"), blocker);
  EXPECT_EQ(ReadFile(folder.Path() / "S5.spc"), SpcBytes({.song = "S5"}));
  // Stops the test before the log is indexed. Index 2 is the move of 3.spc, and index 3 shows that
  // the next one was still tried.
  ASSERT_EQ(log.moves.size(), 5u);
  EXPECT_EQ(log.moves[2].error, MoveTargetExists);
  EXPECT_EQ(log.moves[3].error, MoveOk);
}

TEST_F(RenameAllTest, GivesASharedNameToTheFirstFileOnly) {
  // Both rows preview as Same.spc. By the time the second is moved the first has taken the name,
  // so that move fails and its row stays.
  DropFiles({AddSpc("a.spc", {.song = "Same"}), AddSpc("b.spc", {.song = "Same"})});
  Preview("%2");
  Rename();
  EXPECT_EQ(Column0(), Texts{"b.spc"});
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"Same.spc", "b.spc"}));
}

TEST_F(RenameAllTest, FailsForMovedFilesWhenPressedAgainAfterAPreview) {
  DropFiles({AddSpc("a.spc", {.song = "Alpha"}), AddSpc("b.spc", {.song = "Beta"})});
  Preview("%2");
  Rename();
  // The first rename emptied the table but not the file list, so this refresh brings both rows
  // back.
  Preview("%2");
  EXPECT_EQ(Column0(), (Texts{"a.spc", "b.spc"}));  // the entries keep their old names
  EXPECT_TRUE(button.enabled);
  // Leaves only the second press in the log, so the indexes below start at its first move.
  log.moves.clear();
  Rename();
  EXPECT_EQ(Column1(), (Texts{"Alpha.spc", "Beta.spc"}));
  ASSERT_EQ(log.moves.size(), 2u);
  EXPECT_NE(log.moves[0].error, MoveOk);
  EXPECT_NE(log.moves[1].error, MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"Alpha.spc", "Beta.spc"}));
}

TEST_F(RenameAllTest, NeverActsOnTheFileOfACutName) {
  std::filesystem::path deep = FolderOfLength(255 - 8);
  std::string cutName = (deep / "song.spc").string();
  WriteFile(cutName, SpcBytes({.song = "Other"}));
  WriteFile(cutName + "xy", SpcBytes({.song = "Long"}));
  DropFiles({cutName + "xy"});
  Preview("%2");
  EXPECT_FALSE(button.enabled);
  // Called although the button is disabled: the renaming itself must pass over a status row,
  // without relying on the button.
  Rename();
  EXPECT_TRUE(log.moves.empty());
  EXPECT_EQ(FileNames(deep), (Texts{"song.spc", "song.spcxy"}));
  EXPECT_EQ(ReadFile(cutName), SpcBytes({.song = "Other"}));
}

// A code page whose conversion brings in what the preview replaces, as some do.
class UnsafeCodec : public SameNameCodec {
 public:
  // Here 0xAF becomes a folder separator and 0x80 a null, after the preview has already replaced
  // such characters. "sub\xAFx.spc" turns into sub/x.spc, and "cut\x80x.spc" read as a C string
  // ends after cut.
  std::string ToFileSystem(const std::string& engineText) override {
    std::string text = engineText;
    for (char& c : text) {
      if (c == '\xAF') c = '/';
      if (c == '\x80') c = '\0';
    }
    return text;
  }
};

TEST_F(RenameAllTest, NeverMovesToANameThatTheConversionCutsOrLeadsOut) {
  UnsafeCodec unsafe;
  // Set before the drop, since the fixture's drop, preview and rename all go through this pointer.
  // The codec is a local, which is enough because TearDown does not use it.
  codecInUse = &unsafe;
  // The folder must exist, or a move to sub/x.spc would fail for want of a folder and prove
  // nothing about the name check.
  fs::create_directory(folder.Path() / "sub");
  const std::string files[] = {AddSpc("a.spc", {.song = "sub\xAFx"}), AddSpc("b.spc", {.song = "cut\x80x"}),
                               AddSpc("c.spc", {.song = "fine"})};
  DropFiles({files[0], files[1], files[2]});
  Preview("%2");
  Rename();
  ASSERT_EQ(log.moves.size(), 3u);
  EXPECT_EQ(log.moves[0].error, MoveNameInvalid);
  EXPECT_EQ(log.moves[1].error, MoveNameInvalid);
  EXPECT_EQ(log.moves[2].error, MoveOk);
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"a.spc", "b.spc", "fine.spc", "sub"}));
  EXPECT_TRUE(fs::is_empty(folder.Path() / "sub"));
}

}  // namespace
