/*
 * Builds songs from hand-made tags and compares the playlist text and playlist name with exact
 * strings. A tag goes through `Song`, where `SongOf` joins it with a file name and a codec, and
 * the results go to `PlaylistText` as a list. The expected text is a header, then for each song an
 * information line followed by its file name. The order test reads the file names back out of that
 * text, so it depends on the same layout.
 */
#include "filing/playlist.h"

#include <gtest/gtest.h>

#include "system/name_codec.h"
#include "system/path.h"

namespace {
using namespace quillory;

SpcTag Tag(const char* song, const char* artist = "") {
  SpcTag tag{};
  std::snprintf(tag.song, sizeof tag.song, "%s", song);
  std::snprintf(tag.artist, sizeof tag.artist, "%s", artist);
  // Intro and fade make the 130 seconds most cases expect, 120 + 10. The loop length stays zero,
  // so the one loop adds nothing.
  tag.introLength = 120 * kTicksPerSecond;
  tag.fadeLength = 10 * kTicksPerSecond;
  tag.loopCount = 1;
  return tag;
}

PlaylistSong Song(const SpcTag& tag, const std::string& file) {
  SameNameCodec codec;
  return SongOf(tag, file, codec);
}

TEST(Playlist, EachSongIsItsLengthItsTitleAndItsName) {
  EXPECT_EQ(PlaylistText({Song(Tag("Wind Scene", "Yasunori Mitsuda"), "Wind Scene.spc")}),
            "#EXTM3U\n#EXTINF:130,Yasunori Mitsuda - Wind Scene\nWind Scene.spc\n");
  struct Case {
    const char* what;
    SpcTag tag;
    const char* line;
  };
  SpcTag lengthless = Tag("Song");
  lengthless.introLength = lengthless.fadeLength = 0;
  SpcTag looped = Tag("Song");
  // The length is 10 + 2 * 20 + 0.5 + 5 = 55.5 seconds, written as 56.
  looped.introLength = 10 * kTicksPerSecond;
  looped.loopLength = 20 * kTicksPerSecond;
  looped.loopCount = 2;
  looped.endLength = kTicksPerSecond / 2;  // rounds up
  looped.fadeLength = 5 * kTicksPerSecond;
  const Case cases[] = {
      {"no artist", Tag("Song"), "#EXTINF:130,Song\n"},
      {"no song: the name without .spc", Tag("", "Artist"), "#EXTINF:130,Artist - 01 x\n"},
      {"no length", lengthless, "#EXTINF:-1,Song\n"},
      {"intro, loops, end and fade", looped, "#EXTINF:56,Song\n"},
      {"a line end in a tag stays in its line", Tag("Two\nLines\r", "A\tB"), "#EXTINF:130,A B - Two Lines \n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaylistText({Song(c.tag, "01 x.spc")}), std::string("#EXTM3U\n") + c.line + "01 x.spc\n") << c.what;
  }
}

// The extended tag's disc and track first, the file name's next, then the rest by name.
TEST(Playlist, SongsAreInTrackOrder) {
  auto tracked = [](int disc, int track, char letter) {
    SpcTag tag = Tag("s");
    tag.ostDisc = static_cast<uint8_t>(disc);
    // The number sits in the high byte and the letter in the low one, so 2 with 'b' sorts after a
    // bare 2 and before 12.
    tag.ostTrack = static_cast<uint16_t>(track << 8 | letter);
    return tag;
  };
  SpcTag fromName = Tag("s");
  fromName.fileDisc = 1;
  fromName.fileTrackNumber = 3;
  std::vector<PlaylistSong> songs{Song(Tag("s"), "10 b.spc"),       Song(tracked(2, 1, 0), "d2t1.spc"),
                                  Song(tracked(1, 12, 0), "d1t12.spc"), Song(Tag("s"), "2 a.spc"),
                                  Song(tracked(1, 2, 'b'), "d1t2b.spc"), Song(tracked(1, 2, 0), "d1t2.spc"),
                                  Song(fromName, "name 3.spc")};
  std::string text = PlaylistText(songs);
  std::vector<std::string> files;
  // Takes one line per '\n', so a last line without one would be missed and fail the comparison.
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string line = text.substr(at, end - at);
    if (line[0] != '#') files.push_back(line);
  }
  EXPECT_EQ(files, (std::vector<std::string>{"d1t2.spc", "d1t2b.spc", "name 3.spc", "d1t12.spc", "d2t1.spc",
                                             "2 a.spc", "10 b.spc"}));
}

TEST(Playlist, IsNamedAfterItsFolder) {
  const std::string sep(1, kFolderSeparator);
  EXPECT_EQ(PlaylistNameIn(sep + "music" + sep + "Chrono Trigger" + sep), "Chrono Trigger.m3u8");
  // The doubled separator at the end must not give an empty folder name, and the UTF-8 bytes must
  // come through unchanged.
  EXPECT_EQ(PlaylistNameIn(sep + "music" + sep + "Caf\xC3\xA9" + sep + sep), "Caf\xC3\xA9.m3u8");
}

}  // namespace
