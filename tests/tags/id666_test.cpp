/*
 * Builds SPC headers in memory, byte by byte at fixed offsets, and checks what DecodeId666Header
 * makes of them. The same bytes can hold text or binary numbers, so the form has to be recognised
 * before dates and lengths mean anything; the tests cover that choice first and then the fields of
 * each form. Most headers come from TextHeader or BinaryHeader, are patched where a test needs
 * more, and go through Decode, which starts from a zeroed tag. Tests of fields filled beforehand
 * call the decoder themselves. The date check and the digit scan are also tested directly, at
 * their limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "system/path.h"
#include "tags/id666.h"
#include "tags/tag_date.h"
#include "tag_fixtures.h"

namespace {
using namespace quillory;

// The tag's path stays empty here, so no disc or track number can come from a file name.
SpcTag Decode(const Bytes& header) {
  SpcTag tag{};
  DecodeId666Header(tag, header.data());
  return tag;
}

// A text-form header with the given date, song length and fade texts.
Bytes TextHeader(const std::string& date, const std::string& seconds, const std::string& fade) {
  // The text fields adjoin: eleven bytes of date from 158, three of seconds from 169, five of fade
  // from 172. Longer texts would run into the next field.
  Bytes header = SpcHeader();
  PutText(&header[158], date);
  PutText(&header[169], seconds);
  PutText(&header[172], fade);
  return header;
}

// A binary-form header: day, month, year, 24-bit seconds, 32-bit fade in ms.
Bytes BinaryHeader(uint8_t day, uint8_t month, uint16_t year, uint32_t seconds, uint32_t fade) {
  // The binary date ends at byte 161, so 162 to 165, which a text date would fill, stay as
  // SpcHeader left them. The form test relies on that.
  Bytes header = SpcHeader();
  header[158] = day;
  header[159] = month;
  PutLe(&header[160], year, 2);
  PutLe(&header[169], seconds, 3);
  PutLe(&header[172], fade, 4);
  return header;
}

struct FormCase {
  const char* name;
  Bytes header;
  bool binary;
};

// Works on its own copy of the header. The bytes must fit behind the offset, as std::copy checks
// no bounds.
Bytes WithBytes(Bytes header, int offset, Bytes bytes) {
  std::copy(bytes.begin(), bytes.end(), header.begin() + offset);
  return header;
}

TEST(Id666Form, DecidedByTheDateAndLengthFields) {
  // A character in the lengths that is neither digit nor '/' makes the header binary, even beside
  // a text date. With digits there it is text. With both lengths empty, bytes 162 to 165 of the
  // date decide: "10/18/2007" has "8/20" there, a binary date zeros. With the date empty too, only
  // 209=1 together with 210=0 means binary.
  const FormCase cases[] = {
      {"all empty, 209=1 and 210=0", WithBytes(SpcHeader(), 209, {1, 0}), true},
      {"all empty, 209=2", WithBytes(SpcHeader(), 209, {2, 0}), false},
      {"all empty, 210 holds '1'", WithBytes(SpcHeader(), 209, {1, '1'}), false},
      {"all empty, nothing at 209", SpcHeader(), false},
      {"blank before the seconds", TextHeader("10/18/2007", " 60", "5000"), true},
      {"letter O in the seconds", TextHeader("10/18/2007", "6O", "5000"), true},
      {"letter in the fade", TextHeader("10/18/2007", "60", "50x0"), true},
      {"text date and lengths", TextHeader("10/18/2007", "60", "5000"), false},
      {"only a text date", TextHeader("10/18/2007", "", ""), false},
      {"dashed date, bytes 162..165 set", TextHeader("2007-10-18", "60", "5000"), false},
      {"binary date, bytes 162..165 zero", BinaryHeader(18, 10, 2007, 0, 0), true},
      {"binary date and lengths", BinaryHeader(18, 10, 2007, 180, 10000), true},
  };
  for (const FormCase& c : cases) {
    SpcTag tag = Decode(c.header);
    EXPECT_EQ(tag.binaryHeader, c.binary ? 1 : 0) << c.name;
  }
}

TEST(Id666Form, MarkerBytesBehindTheSignatureDoNotMatter) {
  Bytes header = TextHeader("10/18/2007", "60", "5000");
  PutText(&header[33], "\xFF\x00\x7F");
  PutText(&header[46], "Song");
  SpcTag tag = Decode(header);
  EXPECT_EQ(tag.binaryHeader, 0);
  EXPECT_STREQ(tag.song, "Song");
  // 60 seconds at 64000 ticks each: the length was still read as text.
  EXPECT_EQ(tag.introLength, 60u * 64000);
}

TEST(Id666Text, FieldsAndLengths) {
  Bytes header = TextHeader("10/18/2007", "180", "10000");
  PutText(&header[46], "Song");
  PutText(&header[78], "Game");
  PutText(&header[110], "Dumper");
  PutText(&header[126], "Comments");
  PutText(&header[177], "Artist");
  // The text form stores the emulator as a digit character, so '2' must come out as the number 2.
  header[210] = '2';
  SpcTag tag = Decode(header);
  EXPECT_EQ(tag.binaryHeader, 0);
  EXPECT_STREQ(tag.song, "Song");
  EXPECT_STREQ(tag.game, "Game");
  EXPECT_STREQ(tag.dumper, "Dumper");
  EXPECT_STREQ(tag.comments, "Comments");
  EXPECT_STREQ(tag.artist, "Artist");
  EXPECT_EQ(tag.emulator, 2);
  // 180 seconds times 64000 ticks. The fade below is in milliseconds, 64 ticks each: 10000 * 64 =
  // 640000.
  EXPECT_EQ(tag.introLength, 11520000u);
  EXPECT_EQ(tag.fadeLength, 640000u);
  EXPECT_EQ(tag.dateYear, 2007);
  EXPECT_EQ(tag.dateMonth, 10);
  EXPECT_EQ(tag.dateDay, 18);
  // A date that parses is kept as numbers only, and its text is cleared.
  EXPECT_STREQ(tag.dateText, "");
}

TEST(Id666Text, FullFieldsKeepAllTheirCharacters) {
  Bytes header = TextHeader("", "60", "");
  // As long as the field, so no zero separates song from game: 46 + 32 = 78. The decoder must stop
  // at the field's width and add the terminator itself, or the song would run on into the game.
  std::string song(32, 's');
  std::string dumper(16, 'd');
  PutText(&header[46], song);
  PutText(&header[78], std::string(32, 'g'));
  PutText(&header[110], dumper);
  PutText(&header[126], std::string(32, 'c'));
  SpcTag tag = Decode(header);
  EXPECT_EQ(tag.song, song);
  EXPECT_EQ(tag.dumper, dumper);
  EXPECT_EQ(std::string(tag.game), std::string(32, 'g'));
}

// Both results are in ticks, 64000 to the second.
struct LengthCase {
  const char* name;
  Bytes header;
  uint32_t intro;
  uint32_t fade;
};

TEST(Id666Lengths, ConvertedToTicksAndHeld) {
  // Lengths are held at 959 seconds (61376000 ticks) and 59999 ms (3839936 ticks). The largest
  // binary values would overflow 32 bits if multiplied first. "120" and "10000" touch without a
  // gap, so only the field width parts them. A '/' ends the number: "12/" is 12, while "/1" is no
  // length at all, and without a song length the fade is dropped too.
  const LengthCase cases[] = {
      {"text 180 s, 10000 ms", TextHeader("", "180", "10000"), 11520000, 640000},
      {"text above the limits", TextHeader("", "999", "99999"), 61376000, 3839936},
      {"text fields side by side", TextHeader("", "120", "10000"), 120u * 64000, 10000u * 64},
      {"text digits before a '/'", TextHeader("", "12/", "3/"), 12u * 64000, 3u * 64},
      {"text length starting with '/'", TextHeader("", "/1", "500"), 0, 0},
      {"text without a song length", TextHeader("", "", "10000"), 0, 0},
      {"binary 180 s, 10000 ms", BinaryHeader(0, 0, 0, 180, 10000), 11520000, 640000},
      {"binary above the limits", BinaryHeader(0, 0, 0, 0xFFFFFF, 0xFFFFFFFF), 61376000, 3839936},
      {"binary without a song length", BinaryHeader(0, 0, 0, 0, 10000), 0, 0},
  };
  for (const LengthCase& c : cases) {
    SpcTag tag = Decode(c.header);
    EXPECT_EQ(tag.introLength, c.intro) << c.name;
    EXPECT_EQ(tag.fadeLength, c.fade) << c.name;
  }
}

TEST(Id666Emulator, FromEitherForm) {
  // A digit gives its value, anything else 0.
  const std::pair<uint8_t, int> textCases[] = {{'2', 2}, {'Z', 0}, {0, 0}, {'9', 9}, {'0', 0}};
  for (auto [byte, expected] : textCases) {
    Bytes header = TextHeader("", "60", "");
    header[210] = byte;
    // The cast makes a failure print the byte as a number, not as a character.
    EXPECT_EQ(Decode(header).emulator, expected) << int(byte);
  }
  Bytes binary = BinaryHeader(18, 10, 2007, 60, 0);
  // The binary form takes this byte as it is, so 200 comes through unchanged.
  binary[209] = 200;
  binary[210] = '7';  // the text form's emulator place is not read
  EXPECT_EQ(Decode(binary).emulator, 200);
}

TEST(Id666Binary, ArtistAndDate) {
  Bytes header = BinaryHeader(18, 10, 2007, 60, 0);
  // One byte earlier than in the text form, whose artist starts at 177: the binary fade takes four
  // bytes where the text has five.
  PutText(&header[176], "Binary artist");
  SpcTag tag = Decode(header);
  EXPECT_EQ(tag.binaryHeader, 1);
  EXPECT_STREQ(tag.artist, "Binary artist");
  EXPECT_EQ(tag.dateYear, 2007);
  EXPECT_EQ(tag.dateMonth, 10);
  EXPECT_EQ(tag.dateDay, 18);
  EXPECT_STREQ(tag.dateText, "");

  // A binary date of zeros means no date, not a bad one to be kept as text.
  SpcTag none = Decode(BinaryHeader(0, 0, 0, 60, 0));
  EXPECT_FALSE(IsDatePresent(none));
}

TEST(Id666Header, ClearsWhatItDoesNotDecode) {
  // Filled with stale values and decoded directly, because the Decode helper's zeroed tag would
  // hide a field that is never cleared.
  SpcTag tag{};
  tag.mixLevel = 0x10000;
  tag.mutedVoices = 0xFF;
  tag.dateYear = 2001;
  tag.dateMonth = 1;
  tag.dateDay = 1;
  std::strcpy(tag.dateText, "old");
  DecodeId666Header(tag, BinaryHeader(0, 0, 0, 60, 0).data());
  EXPECT_EQ(tag.mixLevel, 0u);
  EXPECT_EQ(tag.mutedVoices, 0);
  EXPECT_FALSE(IsDatePresent(tag));
  EXPECT_STREQ(tag.dateText, "");
}

TEST(Id666Header, TakesTheNumbersOfTheFileName) {
  SpcTag tag{};
  std::string path = std::string("C:") + kFolderSeparator + "ct-1-05a.spc";
  // The path must be in the tag before decoding, since the header itself carries none of these
  // numbers.
  std::strcpy(tag.path, path.c_str());
  DecodeId666Header(tag, TextHeader("", "60", "").data());
  EXPECT_EQ(tag.fileDisc, 1);
  EXPECT_EQ(tag.fileTrackNumber, 5);
  EXPECT_EQ(tag.fileTrackLetter, 'a');
}

struct DateTextCase {
  const char* text;
  uint16_t year;  // 0: no date stored, the text stays
  uint8_t month;
  uint8_t day;
};

TEST(Id666TextDate, ParsedMonthFirst) {
  // Years below 100 are completed: 98 becomes 1998, 97 becomes 2097. The earliest date taken is 15
  // April 1998, so "4/14/98" stays text. Days are checked against 31 only, not against the month,
  // which lets "2/31/2005" through.
  const DateTextCase cases[] = {
      {"10/18/2007", 2007, 10, 18},
      {"5/1/98", 1998, 5, 1},
      {"4/15/98", 1998, 4, 15},
      {"4/14/98", 0, 0, 0},
      {"1/1/97", 2097, 1, 1},
      {"2/31/2005", 2005, 2, 31},
      {"13/1/2005", 0, 0, 0},
      {"10/0/2005", 0, 0, 0},
      {"10/18", 0, 0, 0},
      {"10/18/", 0, 0, 0},
      {"10//2007", 0, 0, 0},
      {"2007-10-18", 0, 0, 0},
      {"", 0, 0, 0},
      // Numbers beyond 8 bits are bad dates, not their low bytes (261 would read as 5).
      {"261/1/2005", 0, 0, 0},
      {"5/274/2005", 0, 0, 0},
  };
  for (const DateTextCase& c : cases) {
    SpcTag tag = Decode(TextHeader(c.text, "60", ""));
    EXPECT_EQ(tag.binaryHeader, 0) << c.text;
    EXPECT_EQ(tag.dateYear, c.year) << c.text;
    EXPECT_EQ(tag.dateMonth, c.month) << c.text;
    EXPECT_EQ(tag.dateDay, c.day) << c.text;
    // A tag carries either the parsed numbers or the text, not both.
    EXPECT_STREQ(tag.dateText, c.year == 0 ? c.text : "") << c.text;
  }
}

TEST(Id666TextDate, KeepsAllElevenCharacters) {
  // Eleven characters fill the field up to the seconds at 169, with no zero between. The year
  // 20071 is above 9999, so the whole text is kept.
  SpcTag tag = Decode(TextHeader("12/31/20071", "60", ""));
  EXPECT_STREQ(tag.dateText, "12/31/20071");
  EXPECT_FALSE(IsDatePresent(tag));
}

struct SetDateCase {
  // Wider than the stored year, so that a value too large arrives whole and can be refused.
  uint32_t year;
  uint8_t month;
  uint8_t day;
  uint16_t stored;  // 0: rejected
};

TEST(SetTagDate, ChecksAndStores) {
  // Only years below 100 are completed; 100 itself is refused. 65536 + 2005 must be checked before
  // it is narrowed to 16 bits, or it would be stored as 2005.
  const SetDateCase cases[] = {
      {98, 5, 1, 1998},    {99, 1, 1, 1999},    {0, 1, 1, 2000},     {97, 1, 1, 2097},
      {100, 1, 1, 0},      {1997, 12, 31, 0},   {1998, 3, 31, 0},    {1998, 4, 14, 0},
      {1998, 4, 15, 1998}, {1998, 5, 1, 1998},  {9999, 12, 31, 9999}, {10000, 1, 1, 0},
      {2005, 0, 1, 0},     {2005, 13, 1, 0},    {2005, 1, 0, 0},     {2005, 1, 32, 0},
      {2005, 2, 31, 2005}, {0xFFFFFFFF, 1, 1, 0}, {65536 + 2005, 1, 1, 0},
  };
  for (const SetDateCase& c : cases) {
    SpcTag tag{};
    // An earlier date and text, to show that a refused date leaves the tag untouched and an
    // accepted one replaces both.
    tag.dateYear = 2001;
    tag.dateMonth = 2;
    tag.dateDay = 3;
    std::strcpy(tag.dateText, "kept");
    bool accepted = SetTagDate(tag, c.year, c.month, c.day);
    EXPECT_EQ(accepted, c.stored != 0) << c.year << "-" << int(c.month) << "-" << int(c.day);
    if (accepted) {
      EXPECT_EQ(tag.dateYear, c.stored);
      EXPECT_EQ(tag.dateMonth, c.month);
      EXPECT_EQ(tag.dateDay, c.day);
      EXPECT_STREQ(tag.dateText, "");
    } else {
      EXPECT_EQ(tag.dateYear, 2001);
      EXPECT_EQ(tag.dateMonth, 2);
      EXPECT_EQ(tag.dateDay, 3);
      EXPECT_STREQ(tag.dateText, "kept");
    }
  }
}

TEST(ScanDigitField, CountsDigitsAndSlashes) {
  // The result is the number of characters before the first zero or the field's end, with '/'
  // counted like a digit. One character of another kind makes it -1, wherever it stands.
  const std::pair<const char*, int> cases[] = {
      {"123", 3}, {"12/", 3}, {"1", 1}, {"", 0}, {"1a", -1}, {" 1", -1}, {"/", 1}, {"12-", -1},
  };
  for (auto [text, expected] : cases) {
    // Zero-filled, so a text shorter than three characters ends at a zero inside the field.
    uint8_t field[4] = {};
    std::memcpy(field, text, std::strlen(text));
    EXPECT_EQ(ScanDigitField(field, 3), expected) << text;
  }
  const uint8_t full[] = {'1', '2', '3', 'x'};
  EXPECT_EQ(ScanDigitField(full, 3), 3);  // the byte behind the field is not looked at
}

}  // namespace
