// rename --folders as a user runs it: a flat collection filed into game folders and back,
// and every way out of the base folder refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "quillory_process.h"
#include "tests/core/spc_files.h"

namespace {

namespace fs = std::filesystem;


class FoldersEndToEnd : public testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& arguments) {
    return RunQuillory(arguments, music_.Path(), "", {"XDG_STATE_HOME=" + state_.Path().string()});
  }

  void Write(const std::string& name, const SpcText& text) { WriteFile(music_.Path() / name, SpcBytes(text)); }

  // A flat folder of three games and a song without one.
  void WriteCollection() {
    Write("01.spc", {.song = "Wind Scene", .game = "Chrono Trigger"});
    Write("02.spc", {.song = "Game Over", .game = "Chrono Trigger"});
    Write("03.spc", {.song = "Terra", .game = "Final Fantasy VI"});
    Write("04.spc", {.song = "Dancing Mad", .game = "Final Fantasy VI"});
    Write("05.spc", {.song = "Dire Docks", .game = "Donkey Kong Country 2"});
    Write("06.spc", {.song = "Untitled"});
  }

  TempFolder music_;
  TempFolder state_;
  TempFolder outside_;
};

TEST_F(FoldersEndToEnd, AFlatCollectionIsFiledIntoGameFoldersAndUndoneByteForByte) {
  WriteCollection();
  const Tree before = TreeOf(music_.Path());

  Outcome preview = Run({"preview", "--folders", "--format", "%3/%2", "."});
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_NE(preview.out.find("01.spc    Chrono Trigger/Wind Scene.spc\n"), std::string::npos) << preview.out;
  EXPECT_NE(preview.out.find("06.spc    * ID666 tag was missing some items\n"), std::string::npos) << preview.out;
  EXPECT_EQ(TreeOf(music_.Path()), before);

  Outcome rename = Run({"rename", "--folders", "--json", "--format", "%3/%2", "."});
  EXPECT_EQ(rename.status, 0) << rename.err;
  const std::string base = music_.Path().string() + "/";
  EXPECT_NE(rename.out.find("\"renamed\":\"Chrono Trigger/Wind Scene.spc\",\"moved\":true,\"file\":\"" + base +
                            "01.spc\",\"newFile\":\"" + base + "Chrono Trigger/Wind Scene.spc\",\"folders\":[\"" +
                            base + "Chrono Trigger/\"],\"status\":\"moved\""),
            std::string::npos)
      << rename.out;
  // The second song of a game goes into the folder the first made: it makes none.
  EXPECT_NE(rename.out.find("\"newFile\":\"" + base + "Chrono Trigger/Game Over.spc\",\"status\":\"moved\""),
            std::string::npos)
      << rename.out;
  Tree filed = TreeOf(music_.Path());
  EXPECT_EQ(filed["Chrono Trigger"], "/");
  EXPECT_EQ(filed["Chrono Trigger/Game Over.spc"], before.at("02.spc"));
  EXPECT_EQ(filed["Final Fantasy VI/Dancing Mad.spc"], before.at("04.spc"));
  EXPECT_EQ(filed["Donkey Kong Country 2/Dire Docks.spc"], before.at("05.spc"));
  EXPECT_EQ(filed["06.spc"], before.at("06.spc"));
  EXPECT_EQ(filed.size(), 9u);

  Outcome undo = Run({"undo", "--json"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.out.find("\"folder\":\"" + base + "Chrono Trigger/\",\"status\":\"folderRemoved\""), std::string::npos)
      << undo.out;
  EXPECT_EQ(TreeOf(music_.Path()), before);
}

TEST_F(FoldersEndToEnd, UndoKeepsAFolderSomeoneHasPutAFileInAndSaysSo) {
  Write("a.spc", {.song = "Song", .game = "Game"});
  ASSERT_EQ(Run({"rename", "--folders", "--format=%3/%2", "a.spc"}).status, 0);
  WriteFile(music_.Path() / "Game" / "notes.txt", "mine");
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.out.find("Game/  "), std::string::npos) << undo.out;
  EXPECT_NE(undo.out.find("folder kept: it holds other files"), std::string::npos) << undo.out;
  EXPECT_EQ(ReadFile(music_.Path() / "Game" / "notes.txt"), "mine");
  EXPECT_TRUE(fs::exists(music_.Path() / "a.spc"));
  EXPECT_FALSE(fs::exists(music_.Path() / "Game" / "Song.spc"));
}

// The made folders swapped for a link to where they went (or to anywhere): undo neither
// moves the file back through the link nor removes a folder behind it, and says so.
TEST_F(FoldersEndToEnd, UndoDoesNotFollowALinkPlantedInPlaceOfAMadeFolder) {
  fs::create_directory(music_.Path() / "lib");
  Write("lib/f1.spc", {.song = "S1", .game = "G1"});
  ASSERT_EQ(Run({"rename", "--folders", "--format=%3/%3/%2", "lib/f1.spc"}).status, 0);
  ASSERT_TRUE(fs::exists(music_.Path() / "lib" / "G1" / "G1" / "S1.spc"));
  fs::rename(music_.Path() / "lib" / "G1", music_.Path() / "lib" / "G1.moved");
  fs::create_directory_symlink("G1.moved", music_.Path() / "lib" / "G1");
  const Tree before = TreeOf(music_.Path());
  Outcome undo = Run({"undo"});
  EXPECT_NE(undo.status, 0);
  EXPECT_EQ(TreeOf(music_.Path()), before) << undo.out;
  EXPECT_NE(undo.out.find("the folder was moved or replaced meanwhile"), std::string::npos) << undo.out;
  EXPECT_EQ(undo.out.find("folder removed"), std::string::npos) << undo.out;
  const std::string unsafe = "folder kept: it or a folder above it is now a symlink or no folder";
  EXPECT_NE(undo.out.find(unsafe), std::string::npos) << undo.out;
  EXPECT_NE(undo.out.find(unsafe, undo.out.find(unsafe) + 1), std::string::npos) << undo.out;  // both folders
}

// Undo's rows name each file and folder by its place from where it runs: the folders the
// batch made, one or two deep, and the file in them, all below another folder.
TEST_F(FoldersEndToEnd, UndoShowsEveryMadeFolderAndFileWhereItIs) {
  fs::create_directory(music_.Path() / "lib");
  struct Case {
    const char* format;
    std::vector<std::string> names;  // "Name now", row by row
  };
  const Case cases[] = {
      {"--format=%3/%2", {"lib/G/S.spc", "lib/G/"}},
      {"--format=%3/%4/%2", {"lib/G/A/S.spc", "lib/G/A/", "lib/G/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Write("lib/a.spc", {.song = "S", .game = "G", .artist = "A"});
    ASSERT_EQ(Run({"rename", "--folders", c.format, "lib/a.spc"}).status, 0);
    Outcome undo = Run({"undo"});
    EXPECT_EQ(undo.status, 0) << undo.err;
    std::istringstream lines(undo.out);
    std::string line;
    std::getline(lines, line);  // the heading
    for (const std::string& name : c.names) {
      ASSERT_TRUE(std::getline(lines, line)) << undo.out;
      EXPECT_EQ(line.substr(0, line.find("  ")), name) << undo.out;
    }
  }
}

// Folders made two deep go deepest first: the upper one is empty by its turn.
TEST_F(FoldersEndToEnd, FoldersMadeTwoDeepAreAllUndone) {
  Write("a.spc", {.song = "Song", .game = "Game", .artist = "Artist"});
  Write("b.spc", {.song = "Tune", .game = "Game", .artist = "Other"});
  const Tree before = TreeOf(music_.Path());
  ASSERT_EQ(Run({"rename", "--folders", "--format=%3/%4/%2", "."}).status, 0);
  EXPECT_TRUE(fs::exists(music_.Path() / "Game" / "Artist" / "Song.spc"));
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(undo.out.find("folder kept"), std::string::npos) << undo.out;
  EXPECT_EQ(TreeOf(music_.Path()), before);
}

// Closes `folder` to new entries: immutable where the user may set that (root included),
// else without write permission; false when neither holds.
bool CloseToWriting(const fs::path& folder, bool closed) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  int flags = 0;
  bool immutable = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                   (flags = closed ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
  if (fd >= 0) close(fd);
  if (immutable) return true;
  fs::permissions(folder, closed ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_all);
  return !closed || (geteuid() != 0 && access(folder.c_str(), W_OK) != 0);
}

// --into a folder the user cannot write: the row says why, as the system told it.
TEST_F(FoldersEndToEnd, IntoAFolderThatCannotBeWrittenGivesTheSystemsReason) {
  Write("a.spc", {.song = "S", .game = "G"});
  fs::create_directory(music_.Path() / "locked");
  if (!CloseToWriting(music_.Path() / "locked", true)) GTEST_SKIP() << "no way to close a folder to this user";
  Outcome made = Run({"rename", "--json", "--folders", "--into", "locked", "--format=%3/%2", "a.spc"});
  Outcome moved = Run({"rename", "--json", "--folders", "--into", "locked", "--format=%2", "a.spc"});
  CloseToWriting(music_.Path() / "locked", false);
  for (const Outcome& run : {made, moved}) {
    EXPECT_NE(run.out.find("\"status\":\"accessDenied\""), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("the move failed"), std::string::npos) << run.out;
  }
  EXPECT_TRUE(fs::exists(music_.Path() / "a.spc"));
}

TEST_F(FoldersEndToEnd, ClashesAreFoundAcrossTheNewFoldersAndNumberedApart) {
  Write("a.spc", {.song = "Song", .game = "Game"});
  Write("b.spc", {.song = "Song", .game = "Game", .comments = "another dump"});
  fs::create_directory(music_.Path() / "Other");
  WriteFile(music_.Path() / "Other" / "Tune.spc", "taken");
  Write("c.spc", {.song = "Tune", .game = "Other"});
  Outcome skip = Run({"preview", "--folders", "--json", "--format=%3/%2", "."});
  EXPECT_EQ(skip.out.find("\"status\":\"suffixed\""), std::string::npos) << skip.out;
  EXPECT_NE(skip.out.find("b.spc\",\"newFile\":\"" + music_.Path().string() + "/Game/Song.spc\",\"status\":\"conflict\""),
            std::string::npos)
      << skip.out;
  Outcome suffix = Run({"rename", "--folders", "--on-conflict", "suffix", "--format=%3/%2", "."});
  EXPECT_EQ(suffix.status, 0) << suffix.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "Game" / "Song.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "Game" / "Song (2).spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "Other" / "Tune (2).spc"));
  EXPECT_EQ(ReadFile(music_.Path() / "Other" / "Tune.spc"), "taken");
}

// A copy in the batch, and a copy of a song already filed: both told and left in place,
// never numbered; --duplicates rename numbers them as clashes.
TEST_F(FoldersEndToEnd, ACopyOfAnotherFileIsToldAndLeft) {
  Write("a.spc", {.song = "Song", .game = "Game"});
  Write("copy of a.spc", {.song = "Song", .game = "Game"});
  Write("other dump.spc", {.song = "Song", .game = "Game", .comments = "another dump"});
  fs::create_directory(outside_.Path() / "Game");
  Write("filed.spc", {.song = "Filed", .game = "Game"});
  fs::copy_file(music_.Path() / "filed.spc", outside_.Path() / "Game" / "Filed.spc");
  const std::vector<std::string> rename{"rename",   "--folders", "--json", "--into", outside_.Path().string(),
                                        "--format=%3/%2", "."};
  Outcome run = Run(rename);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"file\":\"" + music_.Path().string() + "/copy of a.spc\",\"duplicateOf\":\"" +
                         music_.Path().string() + "/a.spc\",\"status\":\"duplicate\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\"duplicateOf\":\"" + outside_.Path().string() + "/Game/Filed.spc\",\"status\":\"duplicate\""),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("1 renamed, 2 left as they are (2 copies of another file), 1 skipped"), std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(music_.Path() / "copy of a.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "filed.spc"));
  EXPECT_TRUE(fs::exists(music_.Path() / "other dump.spc"));  // a clash, skipped

  Outcome table = Run({"preview", "--folders", "--into", outside_.Path().string(), "--format=%3/%2", "."});
  EXPECT_NE(table.out.find("same contents as Song.spc"), std::string::npos) << table.out;  // filed meanwhile
  EXPECT_NE(table.out.find("same contents as Filed.spc"), std::string::npos) << table.out;

  std::vector<std::string> renameAll = rename;
  renameAll.insert(renameAll.begin() + 1, {"--duplicates", "rename", "--on-conflict", "suffix"});
  EXPECT_EQ(Run(renameAll).status, 0);
  EXPECT_TRUE(fs::exists(outside_.Path() / "Game" / "Filed (2).spc"));
  EXPECT_TRUE(fs::exists(outside_.Path() / "Game" / "Song (3).spc"));
  EXPECT_TRUE(fs::is_empty(music_.Path()));
}

// Every path that would leave the base folder: dots from the format or a tag, an absolute
// format, a symlinked folder on the way. Nothing moves, nothing lands outside.
TEST_F(FoldersEndToEnd, EveryWayOutOfTheBaseFolderIsRefused) {
  fs::create_directory_symlink(outside_.Path(), music_.Path() / "Linked");
  struct Case {
    const char* what;
    std::string format;
    SpcText text;
    const char* status;
  };
  const Case cases[] = {
      {"dot dot in the format", "../%2", {.song = "S"}, "folderInvalid"},
      {"dot dot in the format below a folder", "%3/../../%2", {.song = "S", .game = "G"}, "folderInvalid"},
      {"dot dot from a tag", "%3/%2", {.song = "S", .game = ".."}, "folderInvalid"},
      {"a path from a tag", "%3/%2", {.song = "S", .game = "../../etc"}, "moved"},  // one folder: "_._.._etc"
      {"an absolute format", "/x/%2", {.song = "S"}, "folderInvalid"},
      {"a symlinked folder", "%3/%2", {.song = "S", .game = "Linked"}, "moveFailed"},
      {"a symlinked folder deeper", "%3/x/%2", {.song = "S", .game = "Linked"}, "moveFailed"},
  };
  for (const Case& c : cases) {
    Write("a.spc", c.text);
    Outcome rename = Run({"rename", "--folders", "--json", "--format=" + c.format, "a.spc"});
    EXPECT_NE(rename.out.find(std::string("\"status\":\"") + c.status + "\""), std::string::npos)
        << c.what << ": " << rename.out;
    EXPECT_TRUE(fs::is_empty(outside_.Path())) << c.what;
    if (std::string(c.status) != "moved") {
      EXPECT_TRUE(fs::exists(music_.Path() / "a.spc")) << c.what;
      EXPECT_EQ(rename.status, c.status == std::string("folderInvalid") ? 0 : 1) << c.what;
    }
    if (std::string(c.status) == "moveFailed") {
      EXPECT_NE(rename.out.find("a folder of the new name is a symlink or no folder"), std::string::npos) << rename.out;
    }
    // What a tag's path made stays below the base, as a folder of its own.
    for (const auto& entry : fs::directory_iterator(music_.Path())) {
      if (entry.path().filename() != "Linked") fs::remove_all(entry.path());
    }
  }
  EXPECT_TRUE(fs::is_empty(outside_.Path()));
}

TEST_F(FoldersEndToEnd, IntoAnotherFolderAndBack) {
  WriteCollection();
  const Tree before = TreeOf(music_.Path());
  Outcome rename = Run({"rename", "--folders", "--into", outside_.Path().string(), "--format=%3/%2", "."});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_TRUE(fs::exists(outside_.Path() / "Final Fantasy VI" / "Terra.spc"));
  EXPECT_EQ(TreeOf(music_.Path()).size(), 1u);  // the song without a game
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(TreeOf(music_.Path()), before);
  EXPECT_TRUE(fs::is_empty(outside_.Path()));

  Outcome alone = Run({"preview", "--into", outside_.Path().string(), "--format=%2", "."});
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--into needs --folders"), std::string::npos) << alone.err;
}

// An --into that is not there yet is made with its missing parents, journaled, and
// removed again by undo; one that cannot be made is refused before anything is read.
TEST_F(FoldersEndToEnd, IntoIsMadeWhenMissingAndUndoRemovesIt) {
  WriteCollection();
  const Tree before = TreeOf(music_.Path());
  const fs::path library = outside_.Path() / "new" / "library";
  Outcome preview = Run({"preview", "--folders", "--json", "--into", library.string(), "--format=%3/%2", "01.spc"});
  EXPECT_EQ(preview.status, 0) << preview.err;
  const std::string made = outside_.Path().string() + "/new/";
  EXPECT_NE(preview.out.find("\"folders\":[\"" + made + "\",\"" + made + "library/\",\"" + made +
                             "library/Chrono Trigger/\"]"),
            std::string::npos)
      << preview.out;
  EXPECT_TRUE(fs::is_empty(outside_.Path()));

  Outcome rename = Run({"rename", "--folders", "--into", library.string(), "--format=%3/%2", "."});
  EXPECT_EQ(rename.status, 0) << rename.err;
  EXPECT_EQ(ReadFile(library / "Final Fantasy VI" / "Terra.spc"), before.at("03.spc"));
  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.out.find("library/  "), std::string::npos) << undo.out;
  EXPECT_EQ(TreeOf(music_.Path()), before);
  EXPECT_TRUE(fs::is_empty(outside_.Path()));

  WriteFile(outside_.Path() / "file", "a file");
  fs::create_directory(outside_.Path() / "closed");
  // Immutable, the superuser may not write it either (the check's own test covers the rest).
  const bool closed = CloseToWriting(outside_.Path() / "closed", true);
  struct Case {
    fs::path into;
    std::string refusal;
  };
  const Case cases[] = {
      {outside_.Path() / "file", "' is not a folder"},
      {outside_.Path() / "file" / "x", "' cannot be made: '" + outside_.Path().string() + "/file' is not a folder"},
      {outside_.Path() / "closed" / "x" / "y",
       "' cannot be made: '" + outside_.Path().string() + "/closed' may not be written"},
      {outside_.Path() / "none" / ".." / "x", "' cannot be made: it names '.' or '..' below a missing folder"},
  };
  for (const Case& c : cases) {
    if (!closed && c.refusal.find("written") != std::string::npos) continue;
    Outcome refused = Run({"rename", "--folders", "--into", c.into.string(), "--format=%3/%2", "."});
    EXPECT_EQ(refused.status, 2) << c.into;
    EXPECT_NE(refused.err.find("--into '" + c.into.string() + c.refusal), std::string::npos) << refused.err;
  }
  EXPECT_EQ(TreeOf(music_.Path()), before);
  CloseToWriting(outside_.Path() / "closed", false);
  EXPECT_EQ(TreeOf(outside_.Path()), (Tree{{"file", "a file"}, {"closed", "/"}}));
}

// --playlist: each game folder gets one, in the file names' track order with the tags'
// lengths; a playlist already there is kept and told; undo removes only what is unchanged.
TEST_F(FoldersEndToEnd, EachGameFolderGetsAPlaylistInTrackOrder) {
  Write("Chrono-1-02.spc", {.song = "Alpha", .game = "Chrono Trigger", .artist = "Mitsuda"});
  Write("Chrono-1-01.spc", {.song = "Zeta", .game = "Chrono Trigger", .artist = "Mitsuda"});
  Write("ff.spc", {.song = "Terra", .game = "Final Fantasy VI"});
  fs::create_directories(outside_.Path() / "Final Fantasy VI");
  WriteFile(outside_.Path() / "Final Fantasy VI" / "Final Fantasy VI.m3u8", "mine");
  const std::vector<std::string> rename{"rename", "--folders", "--playlist", "--json", "--into",
                                        outside_.Path().string(), "--format=%3/%2", "."};
  Outcome preview = Run({"preview", "--folders", "--playlist", "--into", outside_.Path().string(), "--format=%3/%2", "."});
  EXPECT_NE(preview.out.find("Chrono Trigger/Chrono Trigger.m3u8"), std::string::npos) << preview.out;
  EXPECT_NE(preview.err.find("1 playlist's name is taken by an existing file"), std::string::npos) << preview.err;

  Outcome run = Run(rename);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(outside_.Path() / "Chrono Trigger" / "Chrono Trigger.m3u8"),
            "#EXTM3U\n#EXTINF:130,Mitsuda - Zeta\nZeta.spc\n#EXTINF:130,Mitsuda - Alpha\nAlpha.spc\n");
  EXPECT_EQ(ReadFile(outside_.Path() / "Final Fantasy VI" / "Final Fantasy VI.m3u8"), "mine");
  EXPECT_NE(run.out.find("Chrono Trigger.m3u8\",\"status\":\"made\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Final Fantasy VI.m3u8\",\"status\":\"skipped\",\"conflict\":true"), std::string::npos)
      << run.out;
  EXPECT_NE(run.err.find("; 1 playlist written"), std::string::npos) << run.err;

  // A playlist changed since is the user's now: it stays, and so does its folder.
  WriteFile(outside_.Path() / "Chrono Trigger" / "Chrono Trigger.m3u8", "edited");
  Outcome undo = Run({"undo", "--json"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.out.find("Chrono Trigger.m3u8\",\"status\":\"fileKept\""), std::string::npos) << undo.out;
  EXPECT_EQ(ReadFile(outside_.Path() / "Chrono Trigger" / "Chrono Trigger.m3u8"), "edited");
  EXPECT_TRUE(fs::exists(music_.Path() / "Chrono-1-01.spc"));

  fs::remove(outside_.Path() / "Chrono Trigger" / "Chrono Trigger.m3u8");
  ASSERT_EQ(Run(rename).status, 0);
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(TreeOf(outside_.Path()), (Tree{{"Chrono Trigger", "/"}, {"Final Fantasy VI", "/"},
                                           {"Final Fantasy VI/Final Fantasy VI.m3u8", "mine"}}));
}

// Without --folders the playlist is the songs' own folder's, named after it.
TEST_F(FoldersEndToEnd, APlaylistOfAFolderRenamedInPlace) {
  fs::create_directory(music_.Path() / "Game");
  WriteFile(music_.Path() / "Game" / "b.spc", SpcBytes({.song = "Tune\r\n#EXTINF:1,spoof"}));
  Outcome run = Run({"rename", "--playlist", "--format=%2", "Game"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(music_.Path() / "Game" / "Game.m3u8"),
            "#EXTM3U\n#EXTINF:130,Tune  #EXTINF:1,spoof\nTune__#EXTINF_1,spoof.spc\n");
  EXPECT_EQ(Run({"undo"}).status, 0);
  EXPECT_EQ(FileNames(music_.Path() / "Game"), (std::vector<std::string>{"b.spc"}));

  // Shift_JIS tags are written in UTF-8, as the names are.
  fs::create_directory(music_.Path() / "Nihon");
  Write("Nihon/c.spc", {.song = "\x83\x65\x83\x58\x83\x67", .artist = "\x93\xFA\x96\x7B"});
  ASSERT_EQ(Run({"rename", "--playlist", "--encoding", "SHIFT_JIS", "--format=%2", "Nihon"}).status, 0);
  EXPECT_EQ(ReadFile(music_.Path() / "Nihon" / "Nihon.m3u8"),
            "#EXTM3U\n#EXTINF:130,\xE6\x97\xA5\xE6\x9C\xAC - \xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88\n"
            "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88.spc\n");
}

// A download folder of several games, each with its cover, notes and a stale playlist, filed
// whole into LIB/Game/: the companions go along, the playlists name the new files, a copy
// is told and left, a folder split over two games keeps its cover; undo brings back every
// byte, the playlists' old contents too, and removes what it made.
TEST_F(FoldersEndToEnd, ACollectionIsFiledWholeAndUndoneByteForByte) {
  fs::create_directories(music_.Path() / "ct");
  fs::create_directories(music_.Path() / "ff");
  fs::create_directories(music_.Path() / "mixed");
  Write("ct/Chrono-1-02.spc", {.song = "Game Over", .game = "Chrono Trigger"});
  Write("ct/Chrono-1-01.spc", {.song = "Wind Scene", .game = "Chrono Trigger"});
  Write("ct/copy.spc", {.song = "Wind Scene", .game = "Chrono Trigger"});
  WriteFile(music_.Path() / "ct" / "cover.jpg", "\xFF\xD8 a cover");
  WriteFile(music_.Path() / "ct" / "info.txt", "ripped by someone");
  WriteFile(music_.Path() / "ct" / "ct.m3u", "#EXTM3U\n" + music_.Path().string() + "/ct/Chrono-1-01.spc\nChrono-1-02.spc\nbonus.ogg\n");
  Write("ff/terra.spc", {.song = "Terra", .game = "Final Fantasy VI"});
  WriteFile(music_.Path() / "ff" / "ff.nfo", "notes");
  WriteFile(music_.Path() / "ff" / "ff.m3u8", "\xEF\xBB\xBF#EXTM3U\r\nterra.spc\r\n");
  Write("mixed/a.spc", {.song = "Frog", .game = "Chrono Trigger"});
  Write("mixed/b.spc", {.song = "Kefka", .game = "Final Fantasy VI"});
  WriteFile(music_.Path() / "mixed" / "cover.jpg", "whose?");
  const Tree before = TreeOf(music_.Path());
  const fs::path library = outside_.Path() / "LIB";
  const std::vector<std::string> file{"--folders", "--into", library.string(), "--companions", "--playlist",
                                      "--format=%3/%2", "-r", "."};

  std::vector<std::string> preview{"preview", "--json"};
  preview.insert(preview.end(), file.begin(), file.end());
  Outcome seen = Run(preview);
  EXPECT_EQ(seen.status, 0) << seen.err;
  EXPECT_NE(seen.out.find("\"renamed\":\"cover.jpg\",\"file\":\"" + music_.Path().string() +
                          "/mixed/cover.jpg\",\"status\":\"companion\""),
            std::string::npos)
      << seen.out;
  Outcome table = Run({"preview", "--folders", "--into", library.string(), "--companions", "--format=%3/%2", "-r", "."});
  EXPECT_NE(table.out.find("stays: its folder's songs go to several folders"), std::string::npos) << table.out;

  std::vector<std::string> rename{"rename"};
  rename.insert(rename.end(), file.begin(), file.end());
  Outcome run = Run(rename);
  EXPECT_EQ(run.status, 0) << run.err << run.out;
  EXPECT_NE(run.err.find("; 5 files went along; 2 playlists rewritten; 2 playlists written"), std::string::npos)
      << run.err;
  const fs::path ct = library / "Chrono Trigger";
  EXPECT_EQ(ReadFile(ct / "cover.jpg"), "\xFF\xD8 a cover");
  EXPECT_EQ(ReadFile(ct / "info.txt"), "ripped by someone");
  EXPECT_EQ(ReadFile(ct / "ct.m3u"), "#EXTM3U\nWind Scene.spc\nGame Over.spc\nbonus.ogg\n");
  EXPECT_EQ(ReadFile(library / "Final Fantasy VI" / "ff.m3u8"), "\xEF\xBB\xBF#EXTM3U\r\nTerra.spc\r\n");
  EXPECT_EQ(ReadFile(library / "Final Fantasy VI" / "ff.nfo"), "notes");
  EXPECT_EQ(ReadFile(ct / "Chrono Trigger.m3u8"),
            "#EXTM3U\n#EXTINF:130,Wind Scene\nWind Scene.spc\n#EXTINF:130,Game Over\nGame Over.spc\n"
            "#EXTINF:130,Frog\nFrog.spc\n");
  EXPECT_EQ(FileNames(music_.Path() / "ct"), (std::vector<std::string>{"copy.spc"}));
  EXPECT_EQ(FileNames(music_.Path() / "mixed"), (std::vector<std::string>{"cover.jpg"}));

  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err << undo.out;
  EXPECT_NE(undo.out.find("playlist written back"), std::string::npos) << undo.out;
  EXPECT_EQ(TreeOf(music_.Path()), before);
  EXPECT_FALSE(fs::exists(library));
}

// A link planted since the batch, in place of its game folder, of the playlist it made or
// of the playlist it rewrote: undo goes through none of them, keeps the link and what lies
// behind it, and says so.
TEST_F(FoldersEndToEnd, UndoOfMadeAndRewrittenFilesNeverFollowsAPlantedLink) {
  const fs::path library = outside_.Path() / "LIB";
  const fs::path elsewhere = outside_.Path() / "elsewhere";
  const std::string rewritten = "#EXTM3U\nSong.spc\n";
  struct Case {
    const char* what;
    const char* planted;   // below the game folder ("" the folder itself)
    const char* behind;    // the file behind the link, below `elsewhere`
    std::string holds;     // what it holds
    const char* said;
  };
  const Case cases[] = {
      {"the game folder", "", "G.m3u8", "#EXTM3U\n#EXTINF:130,Song\nSong.spc\n",
       "made file kept: it or a folder above it is now a symlink or no file"},
      {"the game folder", "", "list.m3u", rewritten,
       "playlist kept: it or a folder above it is now a symlink or no file"},
      {"the made playlist", "G.m3u8", "G.m3u8", "#EXTM3U\n#EXTINF:130,Song\nSong.spc\n",
       "made file kept: it or a folder above it is now a symlink or no file"},
      {"the rewritten playlist", "list.m3u", "list.m3u", rewritten,
       "playlist kept: it or a folder above it is now a symlink or no file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + c.behind);
    fs::remove_all(music_.Path() / "dl");
    fs::remove_all(library);
    fs::remove_all(elsewhere);
    fs::create_directories(music_.Path() / "dl");
    Write("dl/a.spc", {.song = "Song", .game = "G"});
    WriteFile(music_.Path() / "dl" / "list.m3u", "#EXTM3U\na.spc\n");
    Outcome run = Run({"rename", "--folders", "--into", library.string(), "--companions", "--playlist",
                       "--format=%3/%2", "dl"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const fs::path game = library / "G";
    ASSERT_EQ(ReadFile(game / "list.m3u"), rewritten);
    if (*c.planted == 0) {
      fs::rename(game, elsewhere);
      fs::create_directory_symlink(elsewhere, game);
    } else {
      fs::create_directories(elsewhere);
      fs::rename(game / c.planted, elsewhere / c.behind);
      fs::create_symlink(elsewhere / c.behind, game / c.planted);
    }
    Outcome undo = Run({"undo"});
    EXPECT_NE(undo.out.find(c.said), std::string::npos) << undo.out << undo.err;
    EXPECT_EQ(ReadFile(elsewhere / c.behind), c.holds);
    EXPECT_TRUE(fs::is_symlink(*c.planted == 0 ? game : game / c.planted));
  }
}

// /dev/shm is a memory file system on Linux: a rename there would have to copy.
TEST_F(FoldersEndToEnd, AMoveToAnotherFileSystemIsRefusedAndMakesNoFolder) {
  struct stat shm, music;
  if (stat("/dev/shm", &shm) != 0 || stat(music_.Path().c_str(), &music) != 0 || shm.st_dev == music.st_dev ||
      access("/dev/shm", W_OK) != 0) {
    GTEST_SKIP() << "no other file system to move to";
  }
  char other[] = "/dev/shm/quillory-XXXXXX";
  ASSERT_NE(mkdtemp(other), nullptr);
  Write("a.spc", {.song = "S", .game = "G"});
  Outcome rename = Run({"rename", "--folders", "--into", other, "--format=%3/%2", "a.spc"});
  EXPECT_EQ(rename.status, 1);
  EXPECT_NE(rename.out.find("another file system: a rename never copies"), std::string::npos) << rename.out;
  EXPECT_TRUE(fs::exists(music_.Path() / "a.spc"));
  EXPECT_TRUE(fs::is_empty(other));
  fs::remove_all(other);
}

// A batch of many games killed part-way leaves a journal from which undo restores every
// name and removes every folder.
TEST_F(FoldersEndToEnd, ABatchKilledPartWayIsUndoneToTheFlatFolder) {
  constexpr int kFiles = 2000;
  for (int i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.spc", i);
    WriteFile(music_.Path() / name, SpcBytes({.song = "Song " + std::to_string(i), .game = "Game " + std::to_string(i % 40)})
                                        .substr(0, 0x100));
    fs::resize_file(music_.Path() / name, 66048);
  }
  const Tree before = TreeOf(music_.Path());
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  fcntl(output[1], F_SETPIPE_SZ, 4096);  // soon full: the batch is held up by its rows
  pid_t child = StartQuillory({"rename", "--folders", "--json", "--format=%3/%2", "."}, music_.Path(), output[1],
                              {"XDG_STATE_HOME=" + state_.Path().string()});
  close(output[1]);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fs::exists(music_.Path() / "Game 0" / "Song 0.spc") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(output[0]);
  const bool partWay = WIFSIGNALED(status) && fs::exists(music_.Path() / "1999.spc");

  Outcome undo = Run({"undo"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(TreeOf(music_.Path()), before);
  if (!partWay) GTEST_SKIP() << "the batch ended before it could be killed";
}

}  // namespace
