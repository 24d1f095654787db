/*
 * Checks what happens to the files that lie beside the songs when a batch moves them. One test
 * decides from the songs' new folders whether such files go along, one sorts file names into
 * songs, companions and playlists, and one rewrites a playlist's entries to the new names. The
 * paths are only text, so nothing is read from or written to disk.
 */
#include "filing/companions.h"

#include <gtest/gtest.h>

#include <map>

#include "system/path.h"

namespace {
using namespace quillory;

const std::string kSep(1, kFolderSeparator);
const std::string kRoot = std::string(kFolderSeparator == '\\' ? "C:" : "") + kSep;
const std::string kDl = kRoot + "dl" + kSep;
const std::string kGame = kRoot + "lib" + kSep + "Game" + kSep;

TEST(Companions, GoAlongOnlyWhenEverySongGoesToOneNewFolder) {
  const std::string other = kRoot + "lib" + kSep + "Other" + kSep;
  struct Case {
    const char* what;
    std::vector<std::string> newFolders;
    CompanionFate::Kind kind;
  };
  const Case cases[] = {
      {"every song to one folder", {kGame, kGame}, CompanionFate::kAlong},
      {"a folder split over two games", {kGame, other}, CompanionFate::kSplit},
      {"a song that stays", {kGame, ""}, CompanionFate::kSongStays},
      {"renamed in their own folder", {kDl, kDl}, CompanionFate::kSameFolder},
      {"no song", {}, CompanionFate::kNoSong},
  };
  for (const Case& c : cases) {
    CompanionFate fate = FateOfCompanions(kDl, c.newFolders);
    EXPECT_EQ(fate.kind, c.kind) << c.what;
    // Only the case that goes along names a folder, and only that case has no reason for staying.
    EXPECT_EQ(fate.newFolder, c.kind == CompanionFate::kAlong ? kGame : "") << c.what;
    EXPECT_EQ(WhyCompanionStays(fate.kind) == nullptr, c.kind == CompanionFate::kAlong) << c.what;
  }
}

TEST(Companions, EveryFileButAnSpcFileIsOne) {
  // The last extension decides, so a.spc.bak counts as a companion, and letter case does not
  // matter.
  for (const char* name : {"cover.jpg", "info.txt", "set.nfo", "Game.m3u", "x.M3U8", "README", "a.spc.bak"}) {
    EXPECT_TRUE(IsCompanionName(name)) << name;
  }
  for (const char* name : {"a.spc", "B.SPC"}) EXPECT_FALSE(IsCompanionName(name)) << name;
  EXPECT_TRUE(IsPlaylistName("Game.M3U"));
  EXPECT_TRUE(IsPlaylistName("Game.m3u8"));
  EXPECT_FALSE(IsPlaylistName("Game.m3u.txt"));
}

// The entries the batch renamed get the new names; the rest of the text is byte for byte.
TEST(Companions, APlaylistIsRewrittenToTheNewNamesAndNothingElse) {
  const std::map<std::string, std::string> renamed{{kDl + "01.spc", "Wind Scene.spc"},
                                                   {kDl + "02.spc", "Game Over.spc"}};
  // Looks a file up by its full name and hands out a pointer into the map, or null for a file the
  // batch did not rename. The map must outlive the calls.
  NewNameOf newNameOf = [&](const std::string& fullName) -> const std::string* {
    auto it = renamed.find(fullName);
    return it == renamed.end() ? nullptr : &it->second;
  };
  struct Case {
    const char* what;
    std::string text;
    std::string rewritten;
    size_t replaced;
  };
  // A bare entry is looked up in the playlist's folder: 01.spc is found as dl/01.spc below the
  // root, but sub/01.spc is not in the map and stays. A found absolute entry shrinks to the bare
  // new name. A line that starts with # is never an entry, even when a file name follows.
  const Case cases[] = {
      {"plain entries", "01.spc\n02.spc\n", "Wind Scene.spc\nGame Over.spc\n", 2},
      {"comments, blank lines and line ends stay",
       "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:130,Wind Scene\r\n01.spc\r\n\r\n02.spc",
       "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:130,Wind Scene\r\nWind Scene.spc\r\n\r\nGame Over.spc", 2},
      {"an absolute entry", kDl + "01.spc\n", "Wind Scene.spc\n", 1},
      {"entries of files not in the batch stay", "03.spc\nsub" + kSep + "01.spc\n#01.spc\n",
       "03.spc\nsub" + kSep + "01.spc\n#01.spc\n", 0},
      {"a last line without its end", "01.spc\r", "Wind Scene.spc\r", 1},
      {"empty", "", "", 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so the cases with no replacement show that the count is
    // really set to 0.
    size_t replaced = 99;
    EXPECT_EQ(RewritePlaylist(c.text, kDl, newNameOf, replaced), c.rewritten) << c.what;
    EXPECT_EQ(replaced, c.replaced) << c.what;
  }
}

}  // namespace
