#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "system/posix/code_page_codec.h"
#include "system/posix/no_replace_mover.h"
#include "tests/core/renamer_fixture.h"
#include "core/name_limits.h"
#include "core/status_texts.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The whole road on POSIX: UTF-8 names on disk, Windows-1252 in the engine.
class PosixRenamingTest : public RenamerTest {
 protected:
  void SetUp() override {
    posixCodec = OpenCodePageCodec(kDefaultCodePage);
    ASSERT_NE(posixCodec, nullptr);
    codecInUse = posixCodec.get();
    moverInUse = &posixMover;
  }

  std::unique_ptr<NameCodec> posixCodec;
  NoReplaceMover posixMover;
};

TEST_F(PosixRenamingTest, WritesACodePageTitleAsUtf8) {
  DropFiles({AddSpc("a.spc", {.song = "Caf\xE9"})});
  Preview("%2");
  EXPECT_EQ(Column1(), Texts{"Caf\xE9.spc"});
  Rename();
  EXPECT_EQ(FileNames(folder.Path()), Texts{"Caf\xC3\xA9.spc"});
}

// The five bytes Windows-1252 leaves undefined stand for nothing a name could hold: each
// becomes '_', as a control does, and not U+FFFD; the defined ones around them stay.
TEST_F(PosixRenamingTest, MakesABytesTheCodePageLeavesUndefinedAnUnderscore) {
  DropFiles({AddSpc("a.spc", {.song = "\x80\x81\x8D\x8F\x90\x9D\x9F"})});
  Preview("%2");
  EXPECT_EQ(Column1(), Texts{"\x80_____\x9F.spc"});
  Rename();
  EXPECT_EQ(FileNames(folder.Path()), Texts{"\xE2\x82\xAC_____\xC5\xB8.spc"});  // "€_____Ÿ.spc"
}

TEST_F(PosixRenamingTest, ShowsUtf8NamesInTheCodePageAndMovesInsideTheRealFolder) {
  fs::path realFolder = folder.Path() / "M\xC3\xBCsik";
  fs::create_directory(realFolder);
  WriteFile(realFolder / "\xC3\x9C" "ber.spc", SpcBytes({.song = "Lied"}));
  DropFiles({(realFolder / "\xC3\x9C" "ber.spc").string()});
  EXPECT_EQ(std::string(g_fileList->path), folder.Path().string() + "/M\xFCsik/\xDC" "ber.spc");
  Preview("%2");
  EXPECT_EQ(Column0(), Texts{"\xDC" "ber.spc"});
  Rename();
  EXPECT_TRUE((table.Count() == 0));
  EXPECT_EQ(FileNames(realFolder), Texts{"Lied.spc"});
}

// The engine's text is shorter than the UTF-8 name: the name fits and is not cut.
TEST_F(PosixRenamingTest, KeepsALongUtf8NameWhoseTextFits) {
  // A folder and a file of as many characters each as the engine's full name has room for:
  // the folder, '/', the characters, '/', the characters again, ".spc".
  const std::size_t base = folder.Path().string().size();
  ASSERT_LT(base, 200u) << "the temporary folder's name is too long for this test";
  const std::size_t room = (std::size_t{kPathSize} - 1 - base - 6) / 2;
  std::string wide;
  for (std::size_t i = 0; i < room; ++i) wide += "\xC3\xA9";
  fs::path realFolder = folder.Path() / wide;
  fs::create_directory(realFolder);
  std::string file = (realFolder / (wide + ".spc")).string();
  ASSERT_GT(file.size(), std::size_t{kPathSize});  // more than the engine's path holds
  WriteFile(file, SpcBytes({.song = "Fits"}));
  DropFiles({file});
  EXPECT_FALSE(IsNameCut(*g_fileList));
  Preview("%2");
  Rename();
  EXPECT_EQ(FileNames(realFolder), Texts{"Fits.spc"});
}

// A name the file system cannot take (255 bytes here) is previewed as too long, counted
// in UTF-8 with its suffix: 'é' is one byte in the code page and two on the disk, '€'
// three. (The renaming was previewed as fine and failed before.) The names are made of as
// few characters as reach those bytes, so that they still fit the engine's full name below
// a temporary folder some folders deep.
TEST_F(PosixRenamingTest, PreviewsANameLongerThanTheFileSystemTakesAsTooLong) {
  auto times = [](int count, const std::string& piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
  };
  struct Case {
    std::string song;
    std::string game;
    bool fits;  // UTF-8 bytes of the song eight times, the game and ".spc"
  };
  const Case cases[] = {
      {times(12, "\x80"), "g", false},                      // 293
      {times(9, "\x80") + times(2, "\xE9"), "xxxx", false},  // 256
      {times(9, "\x80") + times(2, "\xE9"), "xxx", true},    // 255
      {times(10, "\x80"), times(12, "x"), false},           // 256
      {times(10, "\x80"), times(11, "x"), true},            // 255
  };
  // Else the engine's own limit would call a name too long: its folder and the name in the
  // engine's characters must fit MAX_PATH.
  const std::size_t folderLength = folder.Path().string().size() + 1;
  for (const Case& c : cases) {
    ASSERT_LT(folderLength + 8 * c.song.size() + c.game.size() + 4, std::size_t{kMaxPath})
        << "the temporary folder's name is too long for this test";
  }
  std::vector<std::string> files;
  for (size_t i = 0; i < std::size(cases); ++i) {
    files.push_back(AddSpc(std::to_string(i) + ".spc", {.song = cases[i].song, .game = cases[i].game}));
  }
  DropFiles(files);
  Preview("%2%2%2%2%2%2%2%2%3");
  Texts onDisk;
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string name = times(8, cases[i].song) + cases[i].game + ".spc";
    EXPECT_EQ(Column1()[i], cases[i].fits ? name : kStatusTooLong) << i;
    onDisk.push_back(cases[i].fits ? posixCodec->ToFileSystem(name) : std::to_string(i) + ".spc");
  }
  Rename();
  for (const MoveLog::Move& move : log.moves) EXPECT_EQ(move.error, MoveOk) << move.from;
  std::sort(onDisk.begin(), onDisk.end());
  EXPECT_EQ(FileNames(folder.Path()), onDisk);
}

TEST_F(PosixRenamingTest, NeverReplacesAFileOfTheNewName) {
  std::string file = AddSpc("a.spc", {.song = "Taken"});
  WriteFile(folder.Path() / "Taken.spc", "other");
  DropFiles({file});
  Preview("%2");
  Rename();
  EXPECT_EQ(log.moves.at(0).error, MoveTargetExists);
  EXPECT_EQ(ReadFile(folder.Path() / "Taken.spc"), "other");
  EXPECT_EQ(ReadFile(file), SpcBytes({.song = "Taken"}));
}

// The replacement walks the code page's characters: a second byte of the value of '\' or
// '|' is part of its character ('ソ' is 0x83 0x5C, 'ポ' 0x83 0x7C), a real one is not, and
// neither is a '/' behind a byte that begins no character with it.
TEST_F(PosixRenamingTest, KeepsDoubleByteCharactersWhoseSecondByteLooksLikeASeparator) {
  struct Case {
    std::string song;
    std::string shown;
  };
  const Case cases[] = {
      {"\x83\x5C\x83\x7C", "\x83\x5C\x83\x7C.spc"},
      {"a\\b|c\x83\x5C|", "a_b_c\x83\x5C_.spc"},
      {"\x83/x", "\x83_x.spc"},
      {"x\x83", "x\x83.spc"},
  };
  for (const char* codePage : {"SHIFT_JIS", "CP932"}) {
    SCOPED_TRACE(codePage);
    posixCodec = OpenCodePageCodec(codePage);
    ASSERT_NE(posixCodec, nullptr);
    codecInUse = posixCodec.get();
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(cases); ++i) {
      files.push_back(AddSpc(std::to_string(i) + ".spc", {.song = cases[i].song}));
    }
    DropFiles(files);
    Preview("%2");
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Column1()[i], cases[i].shown) << i;
    Rename();
    EXPECT_TRUE(fs::exists(folder.Path() / "\xE3\x82\xBD\xE3\x83\x9D.spc"));  // "ソポ.spc"
    fs::remove_all(folder.Path());
    fs::create_directory(folder.Path());
  }
}

// Where the cut of an overlong name falls inside a folder's name, the row still names the
// file itself.
TEST_F(PosixRenamingTest, LabelsARowOfACutNameWithTheFilesOwnName) {
  fs::path deep = FolderOfLength(240) / std::string(30, 'e');
  fs::create_directory(deep);
  std::string name = (deep / "own \xC3\xA9.spc").string();
  WriteFile(name, SpcBytes({.song = "Song"}));
  DropFiles({name});
  Preview("%2");
  EXPECT_EQ(Column0(), Texts{"own \xE9.spc"});
  EXPECT_EQ(Column1(), Texts{kStatusNameCut});
}

// Bidirectional controls and zero-width characters become '_' as control characters do,
// in every code page that has them; Windows-1252 has none, and its bytes of the same
// values are letters that stay.
TEST_F(PosixRenamingTest, ReplacesHiddenCharactersInEveryCodePageThatHasThem) {
  struct Case {
    const char* codePage;
    std::string song;
    std::string shown;
    std::string onDisk;
  };
  const Case cases[] = {
      {"UTF-8", "\xE2\x80\xAEgnp.exe", "_gnp.exe.spc", "_gnp.exe.spc"},
      {"UTF-8", "a\xE2\x80\x8B" "b\xE2\x81\xA6" "c\xE2\x81\xA9" "d\xEF\xBB\xBF" "e\xD8\x9C" "f\xE2\x81\xA0",
       "a_b_c_d_e_f_.spc", "a_b_c_d_e_f_.spc"},
      {"UTF-8", "\xC3\xA9\xE2\x80\x90", "\xC3\xA9\xE2\x80\x90.spc", "\xC3\xA9\xE2\x80\x90.spc"},  // é and U+2010 stay
      // U+200C, U+200D, U+200E, U+200F; 0xE9 is the letter é
      {"WINDOWS-1256", "a\x9D" "b\x9E" "c\xFD" "d\xFE\xE9", "a_b_c_d_\xE9.spc", "a_b_c_d_\xC3\xA9.spc"},
      {"WINDOWS-1252", "\xE2\x80\xAE\xFD", "\xE2\x80\xAE\xFD.spc", "\xC3\xA2\xE2\x82\xAC\xC2\xAE\xC3\xBD.spc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage + (" " + c.shown));
    posixCodec = OpenCodePageCodec(c.codePage);
    ASSERT_NE(posixCodec, nullptr);
    codecInUse = posixCodec.get();
    DropFiles({AddSpc("a.spc", {.song = c.song})});
    Preview("%2");
    EXPECT_EQ(Column1(), Texts{c.shown});
    Rename();
    EXPECT_EQ(FileNames(folder.Path()), Texts{c.onDisk});
    fs::remove_all(folder.Path());
    fs::create_directory(folder.Path());
  }
}

// A new name that begins with a dot would be hidden from listings: the dot becomes '_'.
// Dots further in stay.
TEST_F(PosixRenamingTest, GivesNoNewNameALeadingDot) {
  DropFiles({AddSpc("a.spc", {.song = "."}), AddSpc("b.spc", {.song = ".."}),
             AddSpc("c.spc", {.song = ".hidden"}), AddSpc("d.spc", {.song = "a.b"})});
  Preview("%2");
  EXPECT_EQ(Column1(), (Texts{"_.spc", "_..spc", "_hidden.spc", "a.b.spc"}));
  Rename();
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"_..spc", "_.spc", "_hidden.spc", "a.b.spc"}));
}

// A format that writes the file's name (%1) or folder (%0) cannot write what the code page
// cannot hold: such a row gets a status, not a name of '?' signs made '_'. A real '?' in a
// name, or a field the format does not use, is no reason.
TEST_F(PosixRenamingTest, GivesARowWhoseNameTheCodePageCannotHoldAStatusWhereTheFormatWritesIt) {
  fs::path japanese = folder.Path() / "\xE6\x9B\xB2";  // "曲"
  fs::create_directory(japanese);
  const std::string outside = folder.Name("\xE6\x97\xA5\xE6\x9C\xAC.spc");  // "日本.spc"
  const std::string asked = folder.Name("wh?.spc");
  const std::string inJapanese = (japanese / "plain.spc").string();
  for (const std::string& file : {outside, asked, inJapanese}) WriteFile(file, SpcBytes({.song = "Song"}));
  DropFiles({outside, asked, inJapanese});
  struct Case {
    std::string format;
    Texts shown;
  };
  const Case cases[] = {
      {"%2 - %1", {kStatusNameOutsideCodePage, "Song - wh_.spc.spc", "Song - plain.spc.spc"}},
      {"%2[%1|]", {kStatusNameOutsideCodePage, "wh_.spc.spc", "plain.spc.spc"}},
      {"%2 %%1", {"Song %1.spc", "Song %1.spc", "Song %1.spc"}},
      {"%2", {"Song.spc", "Song.spc", "Song.spc"}},
  };
  for (const Case& c : cases) {
    Preview(c.format);
    EXPECT_EQ(Column1(), c.shown) << c.format;
  }
  // %0 writes the folder, which the code page holds for the first two files only: its
  // separators made '_', where the name (as long again as the folder) fits MAX_PATH.
  Preview("%0%2");
  std::string written = folder.Name("");
  std::replace(written.begin(), written.end(), '/', '_');
  const bool fits = 2 * written.size() + 8 < std::size_t{kMaxPath};
  EXPECT_EQ(Column1()[0], fits ? written + "Song.spc" : kStatusTooLong);
  EXPECT_EQ(Column1()[1], Column1()[0]);
  EXPECT_EQ(Column1()[2], kStatusNameOutsideCodePage);
  Preview("%2 - %1");
  Rename();
  EXPECT_EQ(FileNames(folder.Path()), (Texts{"Song - wh_.spc.spc", "\xE6\x97\xA5\xE6\x9C\xAC.spc", "\xE6\x9B\xB2"}));
}

// The folder of a batch swapped for a symlink to another folder while the batch runs (here
// right after its second move): no file of the other folder is touched, and the batch
// makes no more moves there; the files moved went inside the folder first opened.
TEST_F(PosixRenamingTest, AFolderSwappedForASymlinkMidBatchGetsNoMoreMoves) {
  const fs::path music = folder.Path() / "music";
  const fs::path other = folder.Path() / "other";
  fs::create_directory(music);
  fs::create_directory(other);
  std::vector<std::string> files;
  for (int i = 0; i < 5; ++i) {
    const std::string name = "a" + std::to_string(i) + ".spc";
    WriteFile(music / name, SpcBytes({.song = "Song " + std::to_string(i)}));
    WriteFile(other / name, "someone else's");
    files.push_back((music / name).string());
  }
  int moves = 0;
  FolderCalls calls = SystemFolderCalls();
  calls.renameNoReplace = [&, real = calls.renameNoReplace](int at, const char* from, const char* to) {
    int result = real(at, from, to);
    if (++moves == 2) {
      fs::rename(music, folder.Path() / "music.real");
      fs::create_directory_symlink(other, music);
    }
    return result;
  };
  NoReplaceMover slowed(calls);
  moverInUse = &slowed;
  DropFiles(files);
  Preview("%2");
  Rename();
  EXPECT_EQ(FileNames(folder.Path() / "music.real"), (Texts{"Song 0.spc", "Song 1.spc", "a2.spc", "a3.spc", "a4.spc"}));
  EXPECT_EQ(FileNames(other), (Texts{"a0.spc", "a1.spc", "a2.spc", "a3.spc", "a4.spc"}));
  ASSERT_EQ(log.moves.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(log.moves[i].error, i < 2 ? MoveOk : MoveFolderChanged) << i;

  // The next batch opens the folders anew: the path now leads to the other folder, whose
  // files bear names of their own.
  fs::remove(music);
  fs::rename(folder.Path() / "music.real", music);
  DropFiles({(music / "a2.spc").string()});
  Preview("%2");
  Rename();
  EXPECT_EQ(log.moves.back().error, MoveOk);
  EXPECT_TRUE(fs::exists(music / "Song 2.spc"));
}

}  // namespace
