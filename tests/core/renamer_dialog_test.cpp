#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/core/renamer_fixture.h"
#include "core/renamer_dialog.h"
#include "core/status_texts.h"

namespace {
using namespace quillory;

using Texts = std::vector<std::string>;

class RenamerDialogTest : public RenamerTest {
 protected:
  void SetUp() override {
    // The text is a global that outlives a test, so it is set each time, and before opening, which
    // reads it.
    std::strcpy(g_formatText, "%2");
    OnDialogOpen(ports);
  }
  // Goes through OnDrop, which also refreshes the preview, unlike the fixture's DropFiles.
  void Drop(const std::vector<std::string>& names) {
    MemoryDrop drop(names);
    OnDrop(ports, drop);
  }

  DialogPorts ports{table, formatBox, button, mover, codec, &log};
};

TEST_F(RenamerDialogTest, OpensWithColumnsPlaceholderAndTheStoredFormat) {
  EXPECT_EQ(table.columnTitles, (Texts{"Original", "Renamed"}));
  EXPECT_EQ(Column0(), Texts{""});
  EXPECT_EQ(Column1(), Texts{kPlaceholderText});
  EXPECT_EQ(formatBox.text, "%2");
  EXPECT_EQ(formatBox.limit, 63);
  EXPECT_FALSE(formatBox.modified);
  EXPECT_FALSE(button.enabled);
}

TEST_F(RenamerDialogTest, PreviewBeforeAnyDropRemovesThePlaceholder) {
  OnPreviewCommand(ports);
  EXPECT_TRUE((table.Count() == 0));
  EXPECT_FALSE(button.enabled);
}

TEST_F(RenamerDialogTest, ADropIsPreviewedAtOnce) {
  Drop({AddSpc("a.spc", {.song = "Alpha"})});
  EXPECT_EQ(Column1(), Texts{"Alpha.spc"});
  EXPECT_TRUE(button.enabled);
}

TEST_F(RenamerDialogTest, LeavingTheFormatBoxRefreshesOnlyAfterAChange) {
  Drop({AddSpc("a.spc", {.song = "Alpha", .game = "Game"})});
  OnFormatBoxLostFocus(ports);
  EXPECT_EQ(Column1(), Texts{"Alpha.spc"});
  formatBox.Type("%3");
  OnFormatBoxLostFocus(ports);
  EXPECT_EQ(Column1(), Texts{"Game.spc"});
  EXPECT_FALSE(formatBox.modified);
  // Emptied by hand because a refresh would bring the row back and so give itself away.
  table.RemoveAllRows();
  OnFormatBoxLostFocus(ports);  // no change since: nothing happens
  EXPECT_TRUE((table.Count() == 0));
}

// A set the dialog cannot read (every set, in the Windows programs; a damaged one here) is
// one row that says so; the other files of the drop are previewed and renamed, and the set
// is left as it was.
TEST_F(RenamerDialogTest, ASetItCannotReadIsARowAndTheOthersGoOn) {
  const std::string set = folder.Name("Game.rsn");
  const std::string bytes = std::string("Rar!\x1a\x07\x00", 7) + "not a whole archive";
  WriteFile(set, bytes);
  Drop({set, AddSpc("a.spc", {.song = "Alpha"})});
  EXPECT_EQ(Column0(), (Texts{"Game.rsn", "a.spc"}));
  EXPECT_EQ(Column1(), (Texts{kStatusSetUnreadable, "Alpha.spc"}));
  OnRenameCommand(ports);
  ASSERT_EQ(log.moves.size(), 1u);
  EXPECT_EQ(log.moves[0].from, folder.Name("a.spc"));
  EXPECT_EQ(ReadFile(set), bytes);
}

// The focus leaves the box before the click arrives, so the rename acts on the new format.
TEST_F(RenamerDialogTest, TypingThenRenameUsesTheTypedFormat) {
  Drop({AddSpc("a.spc", {.song = "Alpha", .game = "Game"})});
  formatBox.Type("%3");
  OnFormatBoxLostFocus(ports);
  OnRenameCommand(ports);
  EXPECT_EQ(FileNames(folder.Path()), Texts{"Game.spc"});
  ASSERT_EQ(log.moves.size(), 1u);
  EXPECT_FALSE(button.enabled);
}

TEST_F(RenamerDialogTest, ClosingStoresTheBoxWhetherOrNotPreviewed) {
  // No preview runs between typing and closing. Of the 70 characters, the box's limit of 63 is
  // what gets stored.
  formatBox.Type(std::string(70, 'x'));
  OnDialogClose(ports);
  EXPECT_EQ(std::string(g_formatText), std::string(63, 'x'));
  formatBox.Type("");
  OnDialogClose(ports);
  EXPECT_STREQ(g_formatText, "");
}

}  // namespace
