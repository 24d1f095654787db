/*
 * Builds an extended M3U playlist from loaded tags. SongOf takes from a tag all that sorting and
 * writing need, with its texts in UTF-8 and free of line ends, so PlaylistText works without the
 * tags. PlaylistText sorts its own copy of the songs and writes two lines for each.
 */
#include "filing/playlist.h"

#include <algorithm>
#include <tuple>

#include "core/status_texts.h"
#include "system/natural_order.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

// Engine text in UTF-8, one line: a control character (a line end in a tag) would start
// an entry of its own, so it becomes a blank.
std::string LineText(const char* engineText, NameCodec& codec) {
  std::string converted;
  std::string text(FileSystemNameAsUtf8(codec.ToFileSystem(engineText), converted));
  for (char& c : text) {
    // Without the cast, the bytes of a multi-byte UTF-8 character would be negative where char is
    // signed, and become blanks.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  }
  return text;
}

std::string WithoutSuffix(const std::string& name) {
  const std::string suffix = kNewNameSuffix;
  // Compared byte for byte, so "a.SPC" keeps its ending; so does a bare ".spc", which would leave
  // nothing.
  return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0
             ? name.substr(0, name.size() - suffix.size())
             : name;
}

// The whole length, rounded to the nearest second: intro, the loops, the end, the fade.
int64_t SecondsOf(const SpcTag& tag) {
  const int64_t ticks = int64_t(tag.introLength) + int64_t(tag.loopLength) * tag.loopCount +
                        int64_t(tag.endLength) + int64_t(tag.fadeLength);
  // Half a second is added before the division cuts: one and a half seconds give 2, and less than
  // half a second gives 0. A sum of zero or less counts as no length.
  return ticks <= 0 ? -1 : (ticks + kTicksPerSecond / 2) / kTicksPerSecond;
}

}  // namespace

PlaylistSong SongOf(const SpcTag& tag, const std::string& fileName, NameCodec& codec) {
  PlaylistSong song;
  std::string converted;
  song.file = std::string(FileSystemNameAsUtf8(fileName, converted));
  for (char& c : song.file) {
    if (static_cast<unsigned char>(c) < 0x20) c = '_';  // a name is one line too
  }
  // The fallback needs song.file with its control characters already replaced, as the title must
  // be one line too.
  std::string title = IsTextPresent(tag.song) ? LineText(tag.song, codec) : WithoutSuffix(song.file);
  song.title = IsTextPresent(tag.artist) ? LineText(tag.artist, codec) + " - " + title : title;
  song.seconds = SecondsOf(tag);
  if (IsOstTrackPresent(tag)) {
    song.tracked = true;
    song.disc = tag.ostDisc;
    // The number lies above the low byte, which is the letter: 0x0341 is track 3, letter 'A'.
    song.track = tag.ostTrack >> 8;
    song.letter = static_cast<char>(tag.ostTrack & 0xFF);
  } else if (IsFileTrackPresent(tag)) {
    song.tracked = true;
    song.disc = tag.fileDisc;
    song.track = tag.fileTrackNumber;
    song.letter = tag.fileTrackLetter;
  }
  return song;
}

std::string PlaylistText(std::vector<PlaylistSong> songs) {
  std::stable_sort(songs.begin(), songs.end(), [](const PlaylistSong& a, const PlaylistSong& b) {
    if (a.tracked != b.tracked) return a.tracked;
    // Disc 1 track 12 comes before disc 2 track 1, and track 3 without a letter before 3 'A';
    // songs equal in all three are ordered by file name.
    if (a.tracked && std::tie(a.disc, a.track, a.letter) != std::tie(b.disc, b.track, b.letter)) {
      return std::tie(a.disc, a.track, a.letter) < std::tie(b.disc, b.track, b.letter);
    }
    return NaturalLess(a.file, b.file);
  });
  std::string text = "#EXTM3U\n";
  for (const PlaylistSong& song : songs) {
    text += "#EXTINF:" + std::to_string(song.seconds) + "," + song.title + "\n" + song.file + "\n";
  }
  return text;
}

std::string PlaylistNameIn(const std::string& folder) {
  // With the closing separator left on, nothing would follow the last one; "/m/Chrono/" gives
  // "Chrono.m3u8".
  const std::string bare = WithoutClosingSeparators(folder);
  return std::string(AfterLastSystemSeparator(bare.c_str())) + kPlaylistSuffix;
}

}  // namespace quillory
