/*
 * Drives the refresh of the preview table against SPC files built in a temporary folder. A typical
 * test drops files, sets a format and refreshes, then compares the two columns and the state of
 * the rename button. The drop has to come first, because the refresh builds its rows from the list
 * the drop filled. %2 stands for the song title and %3 for the game, and a row that gets no new
 * name shows a status text in column 1 instead. The last two tests repeat the refresh with several
 * worker counts and expect one and the same table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "system/path.h"
#include "tests/core/renamer_fixture.h"
#include "tests/core/samples.h"
#include "core/preview.h"
#include "core/status_texts.h"

namespace {
using namespace quillory;

using Texts = std::vector<std::string>;
using PreviewTest = RenamerTest;

TEST_F(PreviewTest, ShowsRowsInListOrderWithTheFileNameInColumn0) {
  DropFiles({AddSpc("a.spc", {.song = "A"}), AddSpc("b.spc", {.song = "B"}),
             AddSpc("c.spc", {.song = "C"})});
  Preview("%2");
  EXPECT_EQ(Column0(), (Texts{"a.spc", "b.spc", "c.spc"}));
  EXPECT_EQ(Column1(), (Texts{"A.spc", "B.spc", "C.spc"}));
  EXPECT_TRUE(button.enabled);
  EXPECT_GT(table.fitCount, 0);
}

TEST_F(PreviewTest, BeforeAnyDropEmptiesTheListAndDisablesRename) {
  // Starts from the state the refresh has to undo, a placeholder row and an enabled button. With
  // an empty table and a disabled button the checks below would pass even if the refresh did
  // nothing.
  table.AddRow(0, "");
  table.SetColumn1(0, kPlaceholderText);
  button.enabled = true;
  Preview("%2");
  EXPECT_TRUE((table.Count() == 0));
  EXPECT_FALSE(button.enabled);
}

struct StatusCase {
  const char* what;
  const char* format;
  SpcText text;
  const char* shown;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case by its
  // description in a failure message.
  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.what; }
};

// TEST_P needs a class that also carries the parameter, so the plain alias used by the other tests
// does not serve here.
class PreviewStatusTest : public RenamerTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PreviewStatusTest, GivesTheStatusTextAndLeavesRenameDisabled) {
  const StatusCase& c = GetParam();
  DropFiles({AddSpc("song.spc", c.text)});
  Preview(c.format);
  EXPECT_EQ(Column1(), Texts{c.shown});
  EXPECT_FALSE(button.enabled);
}

// The first two cases do have a song title, so their status comes from the format alone. The last
// two share one format: with a song but no game one field is missing, and with neither nothing is
// found.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PreviewStatusTest,
    ::testing::Values(
        StatusCase{"empty format", "", {.song = "S"}, kStatusFormatInvalid},
        StatusCase{"literal text only", "no fields", {.song = "S"}, kStatusFormatInvalid},
        StatusCase{"some missing", "%2 - %3", {.song = "S"}, kStatusSomeMissing},
        StatusCase{"nothing found", "%2 - %3", {}, kStatusNothingFound}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in a parameterised test's name, so
      // "some missing" becomes some_missing. Two descriptions must not become the same name.
      std::string name = info.param.what;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST_F(PreviewTest, ShowsFilesThatAreNoSpcAsSuch) {
  std::string text = folder.Name("notes.txt");
  // At 70000 bytes the text is longer than a built SPC file (66048), so it cannot be turned down
  // merely for being too short.
  WriteFile(text, std::string(70000, 'x'));
  std::string state = folder.Name("game.zst");
  std::string stateBytes(266879, '\0');
  // The signature is 21 characters long and replaces 21 zero bytes, which keeps the size at
  // 266879.
  stateBytes.replace(0, 21, "ZSNES Save State File");
  WriteFile(state, stateBytes);
  DropFiles({folder.Name("missing.spc"), text, state, AddSpc("song.spc", {.song = "S"})});
  Preview("%2");
  EXPECT_EQ(Column0(), (Texts{"missing.spc", "notes.txt", "game.zst", "song.spc"}));
  EXPECT_EQ(Column1(), (Texts{kStatusNotSpc, kStatusNotSpc, kStatusNotSpc, "S.spc"}));
  EXPECT_TRUE(button.enabled);  // one row with a name among status rows
}

// The folder with its separator is 200 characters; the new name with ".spc" may be 59.
TEST_F(PreviewTest, ChecksTheFullNewNameAgainstMaxPath) {
  // 32 characters fill the song field exactly, so the title reaches the new name uncut.
  std::string title(32, 't');
  std::string file = (FolderOfLength(200) / "song.spc").string();
  WriteFile(file, SpcBytes({.song = title}));
  DropFiles({file});

  // 23 x's make a name of 32 + 23 + 4 = 59 characters. With the folder's 200 that is 259, the
  // longest that fits MAX_PATH (260) with its terminating null.
  Preview("%2" + std::string(59 - 4 - 32, 'x'));
  EXPECT_EQ(Column1(), Texts{title + std::string(23, 'x') + ".spc"});
  EXPECT_TRUE(button.enabled);
  // One more x gives 200 + 60 = 260 characters, which leaves no room for the null. The only row is
  // now a status, so the button goes off again.
  Preview("%2" + std::string(60 - 4 - 32, 'x'));
  EXPECT_EQ(Column1(), Texts{kStatusTooLong});
  EXPECT_FALSE(button.enabled);
}

TEST_F(PreviewTest, ReplacesWhatFileNamesCannotHold) {
  // The first title has the nine characters Windows forbids in file names and three control
  // characters, each of which becomes one underscore. The second shows that 0x7F and bytes from
  // 0x80 up stay as they are.
  DropFiles({AddSpc("a.spc", {.song = "a\\b/c:d*e?f\"g<h>i|j\tk\x01l\x1fm"}),
             AddSpc("b.spc", {.song = "\x7f\x80\xe9 kept", .game = "Game"})});
  Preview("%2");
  EXPECT_EQ(Column1(), (Texts{"a_b_c_d_e_f_g_h_i_j_k_l_m.spc", "\x7f\x80\xe9 kept.spc"}));
  Preview("%3\\%2");  // a literal backslash makes no subfolder
  // Only b.spc has a game title, so only its row can get a name from this format.
  EXPECT_EQ(Column1()[1], "Game_\x7f\x80\xe9 kept.spc");
}

TEST_F(PreviewTest, ChangesNothingUntilTheNextRefresh) {
  DropFiles({AddSpc("a.spc", {.song = "A", .game = "G"})});
  Preview("%2");
  formatBox.Type("%3");
  EXPECT_EQ(Column1(), Texts{"A.spc"});
  // Calls the refresh directly because the fixture's Preview would set the box's text itself, and
  // the point is that the typed text is picked up.
  RefreshPreview(formatBox, table, button, codec);
  EXPECT_EQ(Column1(), Texts{"G.spc"});
}

TEST_F(PreviewTest, NamesRecordedFilesWithTheDefaultFormat) {
  // Has to come before the copies: copying a sample that does not exist throws, which would fail
  // the test instead of skipping it.
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> files = {
      AddSpc("ct-1-05a.spc", {.song = "Title"}),
      CopySample(folder, "spctag-bar.spc"),
      CopySample(folder, "test_808_extended_tag_1.spc"),
      CopySample(folder, "test_sounds_empty_tags.spc"),
  };
  DropFiles(files);
  Preview(kDefaultFormat);
  // The built header has no track number, so the 105a of the first row comes from the file name
  // ct-1-05a.
  EXPECT_EQ(Column1(), (Texts{"105a - Title.spc", "Field 3.spc", kStatusSomeMissing,
                              kStatusNothingFound}));
}

// The cut name may be another file's: the entry gets a status, never that name's new one.
TEST_F(PreviewTest, GivesAnOverlongNameAStatusInsteadOfANewName) {
  // 247 characters of folder and the 8 of song.spc make cutName 255 long and longName 257. Cut to
  // 255 characters, the long name is exactly the name of the other file, which exists and has a
  // title of its own.
  std::filesystem::path deep = FolderOfLength(255 - 8);
  std::string cutName = (deep / "song.spc").string();
  std::string longName = cutName + "xy";
  WriteFile(cutName, SpcBytes({.song = "Short"}));
  WriteFile(longName, SpcBytes({.song = "Long"}));
  DropFiles({longName, cutName});
  Preview("%2");
  EXPECT_EQ(Column0(), (Texts{"song.spcxy", "song.spc"}));
  EXPECT_EQ(Column1(), (Texts{kStatusNameCut, "Short.spc"}));
}

// The new names are made by several threads a batch at a time (512 entries): the table is
// one thread's, row for row, over more rows than a batch, new names and statuses mixed.
TEST_F(PreviewTest, MakesTheSameTableOnAnyNumberOfThreads) {
  std::string cut = (FolderOfLength(255 - 8) / "song.spc").string() + "xy";
  WriteFile(cut, SpcBytes({.song = "Long"}));
  const std::vector<std::string> kinds = {
      AddSpc("a.spc", {.song = "A", .game = "G"}), AddSpc("b.spc", {.game = "G"}),
      AddSpc("c.spc", {}), folder.Name("missing.spc"), cut,
      AddSpc("d.spc", {.song = "x\\y|z", .game = "G"}), AddSpc("e.spc", {.song = "E", .game = "H"})};
  std::vector<std::string> files;
  // Makes 1636 rows, three full batches and a part of one. 512 leaves a remainder of 1 when
  // divided by the 7 kinds, so each batch starts one kind later than the one before, and rows put
  // in the wrong batch would show up as differences.
  for (std::size_t i = 0; i < 3 * 512 + 100; ++i) files.push_back(kinds[i % kinds.size()]);
  DropFiles(files);
  formatBox.SetText("%2 - %3");
  RefreshPreview(formatBox, table, button, codec);
  const Texts column0 = Column0();
  const Texts column1 = Column1();
  // Files repeated in the drop keep a row each. The check also keeps the comparisons below from
  // passing on two empty tables.
  ASSERT_EQ(column1.size(), files.size());
  ASSERT_TRUE(button.enabled);
  for (int workers : {2, 7, 16}) {
    // Switched off so that the enabled state checked below must come from this refresh and not
    // from an earlier one.
    button.enabled = false;
    RefreshPreview(formatBox, table, button, codec, workers);
    EXPECT_EQ(Column0(), column0) << workers << " threads";
    EXPECT_EQ(Column1(), column1) << workers << " threads";
    EXPECT_TRUE(button.enabled) << workers << " threads";
  }
}

// The load makes each entry's new name as it reads the file: the refresh after it gives the
// table it would have made itself, on one thread or several, and takes nothing the load made
// for another format. The texts outlive the load's own object.
TEST_F(PreviewTest, TakesTheNamesTheLoadMadeForItsOwnFormatOnly) {
  std::string cut = (FolderOfLength(255 - 8) / "song.spc").string() + "xy";
  WriteFile(cut, SpcBytes({.song = "Long"}));
  // The file's own name has 240 characters and loads uncut. Its title is cut to 32 by the header
  // field, so the new name has 32 + 4 + 4 = 40 characters, and 235 + 40 = 275 is too long.
  std::string deep = (FolderOfLength(255 - 20) / "x.spc").string();
  WriteFile(deep, SpcBytes({.song = "A title far too long for the deep folder", .game = "G"}));
  const std::vector<std::string> kinds = {
      AddSpc("a.spc", {.song = "A", .game = "G"}), AddSpc("b.spc", {.game = "G"}), AddSpc("c.spc", {}),
      folder.Name("missing.spc"), cut, deep, AddSpc("d.spc", {.song = "x\\y|z", .game = "G"})};
  std::vector<std::string> files;
  for (std::size_t i = 0; i < 2 * 512 + 30; ++i) files.push_back(kinds[i % kinds.size()]);
  formatBox.SetText("%2 - %3");
  DropFiles(files);
  // The reference table, made without any names from a load.
  RefreshPreview(formatBox, table, button, codec);
  const Texts column0 = Column0();
  const Texts column1 = Column1();
  // Makes sure the reference really holds a row that is too long, so that this status is compared
  // below as well.
  ASSERT_NE(std::find(column1.begin(), column1.end(), kStatusTooLong), column1.end());
  for (int workers : {1, 7}) {
    // The box holds "%2 - %3" throughout. The names loaded for "%3" therefore belong to another
    // format, and taking them would put the game alone in column 1.
    for (const char* loadFormat : {"%2 - %3", "%3"}) {
      {
        // The same object goes to the load, which fills it, and to the refresh, which reads it. It
        // is gone at the end of this block, before the columns are compared.
        PreviewWhileLoading loaded(loadFormat, codec, nullptr, workers);
        MemoryDrop drop(files);
        AddDroppedFiles(drop, codec, {.workers = workers, .loaded = &loaded});
        button.enabled = false;
        RefreshPreview(formatBox, table, button, codec, workers, nullptr, &loaded);
      }
      EXPECT_EQ(Column0(), column0) << workers << " threads, loaded with " << loadFormat;
      EXPECT_EQ(Column1(), column1) << workers << " threads, loaded with " << loadFormat;
      EXPECT_TRUE(button.enabled);
    }
  }
}

}  // namespace
