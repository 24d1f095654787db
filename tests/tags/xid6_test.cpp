/*
 * Exercises DecodeExtendedTag, which reads a run of items from a byte buffer and writes their
 * values over a record that is already loaded. Tests build the buffer item by item, pass it to the
 * decoder and then look at the fields. An item starts with four bytes: id, type and a
 * little-endian word, which is either the value itself or the length of the data that follows,
 * padded to a multiple of four. The bool result tells only whether the items fill the buffer
 * exactly. A refused value still gives true, so field checks stand beside the result checks.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <climits>
#include <string>
#include <utility>

#include "tags/xid6.h"
#include "tag_fixtures.h"

namespace {
using namespace quillory;

// A record as the loader hands it over: header values in place, extended fields reset.
SpcTag LoadedRecord() {
  // The braces give the fields not set below a defined start, which tests such as the one
  // expecting no date depend on.
  SpcTag tag{};
  std::strcpy(tag.song, "Header song");
  std::strcpy(tag.game, "Header game");
  // This is 3840000, a value that no item in these tests carries for the intro, so a test can tell
  // a kept header value from one that was overwritten.
  tag.introLength = 60 * 64000;
  tag.fadeLength = 640000;
  tag.loopCount = 1;
  return tag;
}

// The decoder takes a signed 32-bit length. Tests that need a cut, negative or null buffer call it
// directly instead.
bool Decode(SpcTag& tag, const Bytes& items) {
  return DecodeExtendedTag(tag, items.data(), int32_t(items.size()));
}

TEST(Xid6Text, LengthsAndFields) {
  // Pointers to members let one loop check each id against its own field. The pair's type also
  // requires these fields to be arrays of the same size, kTagTextSize.
  const std::pair<uint8_t, char (SpcTag::*)[kTagTextSize]> fields[] = {
      {0x01, &SpcTag::song},    {0x02, &SpcTag::game},     {0x03, &SpcTag::artist},
      {0x04, &SpcTag::dumper},  {0x07, &SpcTag::comments}, {0x10, &SpcTag::ostTitle},
      {0x13, &SpcTag::publisher},
  };
  for (auto [id, field] : fields) {
    SpcTag tag = LoadedRecord();
    Bytes items;
    AddTextItem(items, id, "A longer title than the header holds");
    EXPECT_TRUE(Decode(tag, items)) << int(id);
    EXPECT_STREQ(tag.*field, "A longer title than the header holds") << int(id);
  }
}

TEST(Xid6Text, LengthOneEmptiesTheField) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  AddTextItem(items, 0x01, "");
  // Four bytes of header, then the lone terminator padded to four.
  EXPECT_EQ(items.size(), 8u);
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_STREQ(tag.song, "");
  EXPECT_STREQ(tag.game, "Header game");
}

TEST(Xid6Text, LongestTextHoldsTwoHundredFiftyFiveCharacters) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  std::string text(256, 'x');  // no NUL in the data: the length word puts it at 255
  // 256 is the highest length accepted, as the next test refuses 257. It is a multiple of four
  // already, so no padding follows the text.
  AddItemHeader(items, 0x02, 1, 256);
  items.insert(items.end(), text.begin(), text.end());
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_EQ(std::string(tag.game), std::string(255, 'x'));
}

TEST(Xid6Text, BadLengthsAreSkippedAndTheNextItemFound) {
  // The values just outside the accepted range of 1 to 256, and the largest the word can hold.
  for (uint16_t length : {uint16_t(0), uint16_t(257), uint16_t(0xFFFF)}) {
    SpcTag tag = LoadedRecord();
    Bytes items;
    AddItemHeader(items, 0x01, 1, length);
    // Rounds up to a multiple of four: 0 stays 0, 257 becomes 260 and 65535 becomes 65536. The
    // year item behind is found only if the decoder skips exactly this much, even for a length it
    // refuses.
    items.resize(items.size() + ((length + 3u) & ~3u), 'z');
    AddWordItem(items, 0x14, 1995);
    EXPECT_TRUE(Decode(tag, items)) << length;
    EXPECT_STREQ(tag.song, "Header song") << length;
    EXPECT_EQ(tag.copyrightYear, 1995) << length;
  }
}

TEST(Xid6Text, UsesTheLengthWordNotAnEarlierOrLaterNul) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  // Six bytes are declared and the last counts as the terminator, which leaves "abcde". The eight
  // bytes pushed are six rounded up to the padding, so the item ends with the buffer.
  AddItemHeader(items, 0x01, 1, 6);
  for (char c : std::string("abcdefgh")) items.push_back(uint8_t(c));
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_STREQ(tag.song, "abcde");
}

TEST(Xid6Text, CutByTheChunkEnd) {
  SpcTag tag = LoadedRecord();
  // The old text is longer than the three new bytes, so anything left uncleared would show behind
  // them.
  std::strcpy(tag.song, "Header song that is long");
  Bytes items;
  AddItemHeader(items, 0x01, 1, 20);
  for (char c : std::string("New")) items.push_back(uint8_t(c));
  // The result is false because 20 bytes were declared and 3 are there, yet the text is still
  // taken. A cut integer, by contrast, leaves its field alone.
  EXPECT_FALSE(Decode(tag, items));
  // Only the three bytes inside the chunk; none of the earlier text shows behind them.
  EXPECT_STREQ(tag.song, "New");
  // Index 19 is the last of the 20 declared bytes. The old text had a blank there, so a NUL proves
  // that the rest of the declared length was cleared.
  EXPECT_EQ(tag.song[19], '\0');
  EXPECT_EQ(std::memchr(tag.song, 'H', 20), nullptr);
}

TEST(Xid6Word, ValuesAndClamps) {
  struct Case {
    const char* name;
    uint8_t id;
    uint16_t value;
    uint32_t expected;
    uint32_t (*read)(const SpcTag&);
  };
  // These lambdas capture nothing and so convert to the plain function pointer in Case. Each
  // widens its field to 32 bits, so one comparison serves fields of different widths.
  auto emulator = [](const SpcTag& t) { return uint32_t(t.emulator); };
  // Disc and loop count are both held to at most 9, but a disc of 0 stays 0 while a loop count of
  // 0 ends as 1.
  auto disc = [](const SpcTag& t) { return uint32_t(t.ostDisc); };
  // The high byte is the track number and the low byte its letter: 0x0C61 is 12 and 'a'. A number
  // outside 1 to 99 empties the whole field, so 0x6400, track 100, gives 0. A low byte that is no
  // ASCII letter is dropped alone, so 0x0131 keeps track 1 as 0x0100.
  auto track = [](const SpcTag& t) { return uint32_t(t.ostTrack); };
  auto year = [](const SpcTag& t) { return uint32_t(t.copyrightYear); };
  auto muted = [](const SpcTag& t) { return uint32_t(t.mutedVoices); };
  auto loops = [](const SpcTag& t) { return t.loopCount; };
  // The word form is multiplied by 0x1000 and then held between 0x8000 and 0x80000: 16 gives
  // 0x10000, 7 would give 0x7000 and is raised, 129 would give 0x81000 and is lowered.
  auto mix = [](const SpcTag& t) { return t.mixLevel; };
  const Case cases[] = {
      {"emulator 7 kept", 0x06, 7, 7, emulator},
      {"emulator 8 dropped", 0x06, 8, 0, emulator},
      {"disc 10 held", 0x11, 10, 9, disc},
      {"disc 0", 0x11, 0, 0, disc},
      {"disc 3", 0x11, 3, 3, disc},
      {"track 12a", 0x12, 0x0C61, 0x0C61, track},
      {"track 12A lowered", 0x12, 0x0C41, 0x0C61, track},
      {"track 100", 0x12, 0x6400, 0, track},
      {"track 0 with letter", 0x12, 0x0061, 0, track},
      {"track 1 no letter", 0x12, 0x0100, 0x0100, track},
      {"track 99z", 0x12, 0x637A, 0x637A, track},
      {"track digit as letter", 0x12, 0x0131, 0x0100, track},
      {"track high byte letter", 0x12, 0x01E1, 0x0100, track},
      {"track '@' before A", 0x12, 0x0140, 0x0100, track},
      {"track '[' after Z", 0x12, 0x015B, 0x0100, track},
      {"copyright unchecked", 0x14, 0xFFFF, 0xFFFF, year},
      {"muted high byte dropped", 0x34, 0x12A5, 0xA5, muted},
      {"loop count 0", 0x35, 0, 1, loops},
      {"loop count 5", 0x35, 5, 5, loops},
      {"loop count 10", 0x35, 10, 9, loops},
      {"mix 7", 0x36, 7, 0x8000, mix},
      {"mix 8", 0x36, 8, 0x8000, mix},
      {"mix 16", 0x36, 16, 0x10000, mix},
      {"mix 128", 0x36, 128, 0x80000, mix},
      {"mix 129", 0x36, 129, 0x80000, mix},
      {"mix 0xFFFF", 0x36, 0xFFFF, 0x80000, mix},
  };
  for (const Case& c : cases) {
    SpcTag tag = LoadedRecord();
    // A value other than 0 shows that emulator 8 writes 0 and does not just leave the field as it
    // was.
    tag.emulator = 3;
    Bytes items;
    AddWordItem(items, c.id, c.value);
    EXPECT_TRUE(Decode(tag, items)) << c.name;
    EXPECT_EQ(c.read(tag), c.expected) << c.name;
  }
}

TEST(Xid6Integer, LengthsAndClamps) {
  struct Case {
    const char* name;
    uint8_t id;
    uint32_t value;
    // 64 bits hold a negative end length as well as the full unsigned 32-bit range, so no
    // comparison changes sign.
    int64_t expected;
    int64_t (*read)(const SpcTag&);
  };
  auto intro = [](const SpcTag& t) { return int64_t(t.introLength); };
  auto loop = [](const SpcTag& t) { return int64_t(t.loopLength); };
  auto end = [](const SpcTag& t) { return int64_t(t.endLength); };
  auto fade = [](const SpcTag& t) { return int64_t(t.fadeLength); };
  auto mix = [](const SpcTag& t) { return int64_t(t.mixLevel); };
  // Intro, loop and fade values with the top bit set count as very large, not as negative, so
  // 0xFFFFFFFF lands on the upper limit and not on 0. The integer form of the mix level is not
  // multiplied as the word form is: 0x12345 stays 0x12345, within the same two limits.
  const Case cases[] = {
      {"intro", 0x30, 123456, 123456, intro},
      {"intro at the limit", 0x30, 383999999, 383999999, intro},
      {"intro above", 0x30, 384000000, 383999999, intro},
      {"intro negative", 0x30, 0xFFFFFFFF, 383999999, intro},
      {"loop above", 0x31, 0x80000000, 383999999, loop},
      {"end above", 0x32, 400000000, 383999999, end},
      {"end zero", 0x32, 0, 0, end},
      {"fade", 0x33, 640000, 640000, fade},
      {"fade above", 0x33, 3840000, 3839999, fade},
      {"fade negative", 0x33, 0xFFFFFFFF, 3839999, fade},
      {"mix 0", 0x36, 0, 0x8000, mix},
      {"mix inside", 0x36, 0x12345, 0x12345, mix},
      {"mix above", 0x36, 0x100000, 0x80000, mix},
      {"mix top bit", 0x36, 0x80000000, 0x80000, mix},
  };
  for (const Case& c : cases) {
    SpcTag tag = LoadedRecord();
    Bytes items;
    AddIntegerItem(items, c.id, c.value);
    EXPECT_TRUE(Decode(tag, items)) << c.name;
    EXPECT_EQ(c.read(tag), c.expected) << c.name;
  }
}

TEST(Xid6Integer, DateGoesThroughTheDateCheck) {
  SpcTag tag = LoadedRecord();
  // A text left by a date that could not be read. An accepted date item has to empty it as well as
  // fill the three numbers.
  std::strcpy(tag.dateText, "bad date");
  Bytes items;
  AddItemHeader(items, 0x05, 4, 4);
  // Little-endian 0x07D50A12: 0x07D5 is the year 2005, 0x0A the month 10 and 0x12 the day 18.
  items.insert(items.end(), {0x12, 0x0A, 0xD5, 0x07});
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_EQ(tag.dateYear, 2005);
  EXPECT_EQ(tag.dateMonth, 10);
  EXPECT_EQ(tag.dateDay, 18);
  EXPECT_STREQ(tag.dateText, "");

  Bytes rejected;
  // The same layout for 1 January 1997, a date the check refuses. The record is used again, so the
  // date of the first item must survive.
  AddIntegerItem(rejected, 0x05, uint32_t(1997) << 16 | 1 << 8 | 1);
  EXPECT_TRUE(Decode(tag, rejected));
  EXPECT_EQ(tag.dateYear, 2005);
}

TEST(Xid6EndLength, NormalisedAgainstTheLoop) {
  struct Case {
    int32_t end;
    uint32_t loop;
    int32_t expected;
  };
  // A negative end that reaches back further than the loop is cut to the remainder, which keeps
  // its sign in C++: -25 with loop 10 gives -5. An end of exactly minus the loop stays, so -10 is
  // not turned into 0. With a loop of 0 there is nothing to divide by and a negative end becomes
  // 0.
  const Case cases[] = {
      {-25, 10, -5}, {-10, 10, -10}, {-5, 0, 0}, {-5, 10, -5}, {-20, 10, 0},
      {-21, 10, -1}, {25, 10, 25},   {0, 0, 0},  {INT32_MIN, 383999999, INT32_MIN % 383999999},
  };
  for (const Case& c : cases) {
    // This holds only if the adjustment waits for the last item. Done at once, -25 would be
    // measured against a loop length not yet read.
    for (bool loopFirst : {true, false}) {  // the order of the items does not matter
      SpcTag tag = LoadedRecord();
      Bytes items;
      if (loopFirst) AddIntegerItem(items, 0x31, c.loop);
      AddIntegerItem(items, 0x32, uint32_t(c.end));
      if (!loopFirst) AddIntegerItem(items, 0x31, c.loop);
      EXPECT_TRUE(Decode(tag, items));
      EXPECT_EQ(tag.endLength, c.expected) << c.end << " " << c.loop;
      // The rule for every row: the end never reaches back past the start of the loop. Widening
      // before the minus keeps the negation signed.
      EXPECT_GE(int64_t(tag.endLength), -int64_t(tag.loopLength));
    }
  }
}

TEST(Xid6EndLength, NormalisedEvenWithoutItems) {
  SpcTag tag = LoadedRecord();
  tag.endLength = -7;
  // A null pointer is fine with length 0, and the adjustment still runs: -7 without a loop becomes
  // 0.
  EXPECT_TRUE(DecodeExtendedTag(tag, nullptr, 0));
  EXPECT_EQ(tag.endLength, 0);
}

TEST(Xid6Items, SkippedItemsAdvanceByTheirLength) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  AddItemHeader(items, 0x05, 1, 5);  // text with the date id
  // Length 5 is padded to 8 bytes.
  items.insert(items.end(), 8, '7');
  AddItemHeader(items, 0x01, 4, 4);  // integer with a text id
  items.insert(items.end(), {1, 2, 3, 4});
  AddItemHeader(items, 0x30, 4, 8);  // integer with word 8: 12 bytes in all
  // Either of these values would set the intro to 1 if it were taken.
  items.insert(items.end(), {1, 0, 0, 0, 1, 0, 0, 0});
  AddItemHeader(items, 0x99, 0, 0x1234);  // unknown id, type 0: its header only
  AddItemHeader(items, 0x01, 7, 3);       // unknown type: padded data skipped
  items.insert(items.end(), {'a', 'b', 'c', 0});
  AddWordItem(items, 0x01, 5);  // text id with type 0
  // The decoder reaches this item only if each skip above ended exactly on the next header, so the
  // artist proves all the step sizes together.
  AddTextItem(items, 0x03, "Artist");
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_STREQ(tag.song, "Header song");
  EXPECT_FALSE(IsDatePresent(tag));
  EXPECT_EQ(tag.introLength, 60u * 64000);
  EXPECT_STREQ(tag.artist, "Artist");
}

TEST(Xid6Items, LaterItemsOverrideEarlierOnes) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  AddTextItem(items, 0x01, "First");
  AddWordItem(items, 0x11, 2);
  AddTextItem(items, 0x01, "Second");
  AddWordItem(items, 0x11, 4);
  EXPECT_TRUE(Decode(tag, items));
  EXPECT_STREQ(tag.song, "Second");
  EXPECT_EQ(tag.ostDisc, 4);
}

TEST(Xid6Items, ResultTellsWhetherTheItemsFillTheData) {
  struct Case {
    const char* name;
    Bytes items;
    int32_t length;  // -1: all of `items`
    bool result;
  };
  Bytes word;
  AddWordItem(word, 0x11, 3);
  Bytes integer;
  AddIntegerItem(integer, 0x30, 64000);
  Bytes text;
  AddTextItem(text, 0x01, "Song");
  // The text item is 12 bytes: the header, then "Song" and its NUL padded to eight. Two spare
  // bytes behind a complete word item are enough for false. The negative length is -5 because -1
  // already means the whole buffer here.
  const Case cases[] = {
      {"nothing", {}, 0, true},
      {"one word item", word, -1, true},
      {"one integer item", integer, -1, true},
      {"a text item", text, -1, true},
      {"header cut after 2 bytes", word, 2, false},
      {"size not a multiple of 4", Bytes{0x11, 0, 3, 0, 0, 0}, -1, false},
      {"integer cut", integer, 6, false},
      {"text cut", text, 6, false},
      {"negative length", word, -5, false},
  };
  for (const Case& c : cases) {
    SpcTag tag = LoadedRecord();
    int32_t length = c.length == -1 ? int32_t(c.items.size()) : c.length;
    EXPECT_EQ(DecodeExtendedTag(tag, c.items.data(), length), c.result) << c.name;
  }
}

TEST(Xid6Items, ItemsBeforeACutStay) {
  SpcTag tag = LoadedRecord();
  Bytes items;
  AddWordItem(items, 0x11, 3);
  AddIntegerItem(items, 0x30, 64000);
  // Give all of the first item, but only 2 bytes of the integer's value.
  EXPECT_FALSE(DecodeExtendedTag(tag, items.data(), 10));
  EXPECT_EQ(tag.ostDisc, 3);
  EXPECT_EQ(tag.introLength, 60u * 64000);  // the cut value is not read

  // Six bytes hold the whole word item and half of the integer's header, so the cut falls before
  // its type and length are complete.
  SpcTag cutHeader = LoadedRecord();
  EXPECT_FALSE(DecodeExtendedTag(cutHeader, items.data(), 6));
  EXPECT_EQ(cutHeader.ostDisc, 3);
  EXPECT_EQ(cutHeader.introLength, 60u * 64000);
}

}  // namespace
