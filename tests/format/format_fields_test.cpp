/*
 * Expands formats against small hand-made records and checks both the name and the result code.
 * Each row starts from a fresh `MakeTag`, fills in a few fields and goes through `Format`, which
 * hands `FormatNewName` a buffer of the size asked for. The rules checked together are that a
 * missing field becomes '?' while another field is found, that the current file name replaces the
 * whole output when none is, and that a format without fields is plain text. The last tests cover
 * output cut to its buffer and buffers too small to write to.
 */
#include <gtest/gtest.h>

#include <string>

#include "format_test_util.h"

namespace {
using namespace quillory;

// `ostTrack` is the packed form `Track` makes: `Track(12, 'a')` is 12 << 8 | 'a', written as
// "12a". Zero in the disc or the track means the field is missing.
struct TrackRow {
  uint8_t ostDisc;
  uint16_t ostTrack;
  const char* song;
  std::string expected;
  FormatResult result;
};

TEST(FormatFields, DiscTrackAndSong) {
  const TrackRow rows[] = {
      {1, Track(3), "Intro", "1-03 Intro", FormatOk},
      {2, Track(12, 'a'), "Intro", "2-12a Intro", FormatOk},
      {1, Track(3), "", "1-03 ?", FormatSomeMissing},
      {0, 0, "Intro", "?-? Intro", FormatSomeMissing},
      {0, 0, "", "track01.spc", FormatNothingFound},
  };
  for (const TrackRow& row : rows) {
    SCOPED_TRACE(row.expected);
    SpcTag tag = MakeTag();
    tag.ostDisc = row.ostDisc;
    tag.ostTrack = row.ostTrack;
    SetText(tag.song, sizeof tag.song, row.song);
    // With neither disc nor track but a song, this gives "?-? Intro". With the song gone too, even
    // the literal '-' and space are dropped for the current name.
    const Formatted got = Format(tag, "%8-%9 %2");
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, row.result);
  }
}

// `setup` changes a record fresh from `MakeTag`, so a row states just the fields its format needs
// and nothing carries over from the row before.
struct CaseRow {
  const char* format;
  void (*setup)(SpcTag&);
  std::string expected;
  FormatResult result;
};

void Nothing(SpcTag&) {}
void Song(SpcTag& t) { SetText(t.song, sizeof t.song, "Intro"); }
void FileTrack(SpcTag& t) {
  t.fileDisc = 2;
  t.fileTrackNumber = 5;
  t.fileTrackLetter = 'b';
  Song(t);
}
void Emulator2(SpcTag& t) { t.emulator = 2; }
void Emulator7(SpcTag& t) { t.emulator = 7; }
void Copyright(SpcTag& t) { t.copyrightYear = 1995; }
void Date(SpcTag& t) {
  t.dateYear = 2007;
  t.dateMonth = 10;
  t.dateDay = 18;
}
void EarlyDate(SpcTag& t) {  // one-digit month and day
  t.dateYear = 2001;
  t.dateMonth = 5;
  t.dateDay = 3;
}
void DateTextOnly(SpcTag& t) { SetText(t.dateText, sizeof t.dateText, "Oct 2007"); }
void DateAndText(SpcTag& t) {
  Date(t);
  DateTextOnly(t);
}
// Written in full this date is "65535.255.255", 13 characters. The expected name keeps the first
// 11, "65535.255.2", so the date is cut and not dropped.
void OddDate(SpcTag& t) {  // no reader stores this, but the scratch must hold it
  t.dateYear = 65535;
  t.dateMonth = 255;
  t.dateDay = 255;
}
void Track7c(SpcTag& t) { t.ostTrack = Track(7, 'c'); }
// Without a separator the folder part is empty. "[%0]" then gives "[]" with `FormatOk`, since a
// path code counts as found even when it writes nothing.
void BarePath(SpcTag& t) { SetText(t.path, sizeof t.path, "track01.spc"); }
void EmptyPath(SpcTag& t) { t.path[0] = '\0'; }
void AllTexts(SpcTag& t) {
  SetText(t.song, sizeof t.song, "S");
  SetText(t.game, sizeof t.game, "G");
  SetText(t.artist, sizeof t.artist, "A");
  SetText(t.publisher, sizeof t.publisher, "P");
  SetText(t.ostTitle, sizeof t.ostTitle, "O");
  SetText(t.dumper, sizeof t.dumper, "D");
  SetText(t.comments, sizeof t.comments, "C");
}

TEST(FormatFields, LanguageCases) {
  // The empty last part leaves a separator at the end. `%0` includes it, which is why "%0%1" gives
  // the whole path again without one in the format.
  const std::string folder = PathOf({"C:", "Music", ""});
  const CaseRow rows[] = {
      {"", Nothing, "", FormatNoField},
      {"Track", Nothing, "Track", FormatNoField},
      {"%E-%F %2", FileTrack, "2-05b Intro", FormatOk},
      // escapes and what is no code
      {"A%%B", Nothing, "A%B", FormatNoField},
      {"100%", Nothing, "100%", FormatNoField},
      {"%%2", Song, "%2", FormatNoField},
      {"%<%=%>%[%]%|", Nothing, "<=>[]|", FormatNoField},
      {"%G%2", Song, "%GIntro", FormatOk},
      {"%%%", Nothing, "%%", FormatNoField},
      // every text code, in both cases
      {"%2%3%4%5%7%A%D", AllTexts, "SGAPODC", FormatOk},
      {"%a%d", AllTexts, "DC", FormatOk},
      {"%3", Nothing, "track01.spc", FormatNothingFound},
      // numbers
      {"%6", Copyright, "\xA9" "1995", FormatOk},
      {"%6", Nothing, "track01.spc", FormatNothingFound},
      {"%9", Track7c, "07c", FormatOk},
      {"%B", Date, "2007.10.18", FormatOk},
      {"%b", Date, "2007.10.18", FormatOk},
      {"%B", EarlyDate, "2001.05.03", FormatOk},
      {"%B", DateAndText, "2007.10.18", FormatOk},
      {"%B", DateTextOnly, "Oct 2007", FormatOk},
      {"%1 %B", Nothing, "track01.spc ?", FormatSomeMissing},
      {"x%B", Nothing, "track01.spc", FormatNothingFound},  // literal text is no field
      {"%B", OddDate, "65535.255.2", FormatOk},
      // emulator
      {"%c", Emulator2, "Snes9x", FormatOk},
      {"%C", Emulator2, "Snes9x", FormatOk},
      {"%1 %C", Emulator7, "track01.spc ?", FormatSomeMissing},
      // path
      {"%0", Nothing, folder, FormatOk},
      {"%1", Nothing, "track01.spc", FormatOk},
      {"%0%1", Nothing, kTrackPath, FormatOk},
      {"[%0]", BarePath, "[]", FormatOk},
      {"x%0%1y", EmptyPath, "xy", FormatOk},
  };
  for (const CaseRow& row : rows) {
    SCOPED_TRACE(row.format);
    SpcTag tag = MakeTag();
    row.setup(tag);
    const Formatted got = Format(tag, row.format);
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, row.result);
  }
}

TEST(FormatFields, EmulatorNames) {
  // The index is the emulator code. Code 0 is a known value whose text is "unknown", so it counts
  // as found, unlike the codes outside 0 to 6 below.
  const char* names[] = {"unknown", "ZSNES", "Snes9x", "ZST2SPC", "ETC", "SNEShout", "ZSNESW"};
  SpcTag tag = MakeTag();
  for (int code = 0; code <= 6; ++code) {
    tag.emulator = code;
    EXPECT_EQ(Format(tag, "%C").name, names[code]);
  }
  for (int code : {-1, 7, 9, 255}) {
    tag.emulator = code;
    EXPECT_EQ(Format(tag, "%C").result, FormatNothingFound) << code;
  }
}

// `size` counts the terminating NUL, so 8 leaves seven characters. A negative size gives the same
// room as its absolute value but pads the current name when that is used.
struct SizeRow {
  const char* format;
  const char* song;
  int32_t size;
  std::string expected;
  FormatResult result;
};

// For -16 the 11 characters of "track01.spc" get four spaces, which makes 15 and the NUL. For 8
// the same name is cut to "track01" and has no room for padding.
TEST(FormatFields, CutAtTheEndOfTheOutput) {
  const SizeRow rows[] = {
      {"abcdefghij", "", 8, "abcdefg", FormatNoField},
      {"%2", "Intro-Song", 8, "Intro-S", FormatOk},
      {"%2 %3", "Intro", 8, "Intro G", FormatOk},
      {"abcde%2", "", 6, "abcde", FormatNoField},  // full before '%2' is read
      {"%2", "Intro", 2, "I", FormatOk},
      {"%2", "Intro-Song", -8, "Intro-S", FormatOk},
      // the current name, padded to the room when the size is negative
      {"%2", "", 8, "track01", FormatNothingFound},
      {"%2", "", -16, "track01.spc    ", FormatNothingFound},
  };
  for (const SizeRow& row : rows) {
    SCOPED_TRACE(std::string(row.format) + " / " + std::to_string(row.size));
    SpcTag tag = MakeTag();
    SetText(tag.song, sizeof tag.song, row.song);
    SetText(tag.game, sizeof tag.game, "Gamer");
    const Formatted got = Format(tag, row.format, row.size);
    // `Format` looks for the NUL inside the given room only and returns an empty name without one,
    // so this check tells a missing end from an empty name.
    EXPECT_TRUE(got.terminated);
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, row.result);
  }
}

// One byte could hold just the NUL, and it counts as no room as well. Nothing is written, not even
// that NUL, so a caller must look at the result before reading the buffer as a string.
TEST(FormatFields, NoRoomLeavesTheBufferAlone) {
  SpcTag tag = MakeTag();
  for (int32_t size : {1, 0, -1}) {
    char out[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(FormatNewName(tag, out, "%1", size), FormatNoRoom) << size;
    // The length is given because the four bytes hold no NUL.
    EXPECT_EQ(std::string(out, 4), "####") << size;
  }
}

}  // namespace
