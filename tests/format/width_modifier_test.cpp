/*
 * Formats a tag with a width after a field code and compares the name and result code. A '<' width
 * only cuts, '>' only pads, and '=' does both; the output buffer then limits whatever remains.
 */
#include <gtest/gtest.h>

#include <string>

#include "format_test_util.h"

namespace {
using namespace quillory;

std::string Spaces(size_t count) { return std::string(count, ' '); }

struct WidthRow {
  std::string format;
  // Counts the terminating NUL, so a size of 8 leaves seven characters.
  int32_t size;
  std::string expected;
};

SpcTag IntroTag(const char* song = "Intro") {
  SpcTag tag = MakeTag();
  SetText(tag.song, sizeof tag.song, song);
  // Disc 1 prints as "1" through %8 and track 3 as "03" through %9, short values for the padding
  // rows.
  tag.ostDisc = 1;
  tag.ostTrack = Track(3);
  return tag;
}

// Every row must end in FormatOk; cases with another result call Format directly.
void CheckRows(const SpcTag& tag, std::initializer_list<WidthRow> rows) {
  for (const WidthRow& row : rows) {
    SCOPED_TRACE(row.format + " / " + std::to_string(row.size));
    const Formatted got = Format(tag, row.format.c_str(), row.size);
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, FormatOk);
  }
}

TEST(WidthModifier, CutAndPad) {
  // A zero or absent width leaves the field whole. Huge widths stop at the room: 259 characters
  // less the 5 of "Intro" gives 254 spaces, and the following x no longer fits.
  CheckRows(IntroTag(), {
      {"%2<3", 260, "Int"},
      {"%2=8", 260, "Intro" + Spaces(3)},
      {"%2=3", 260, "Int"},
      {"%2>8", 260, "Intro" + Spaces(3)},
      {"%2>3", 260, "Intro"},
      {"%2<1", 260, "I"},
      {"%2=1", 260, "I"},
      {"%2>1", 260, "Intro"},
      {"%2<10", 260, "Intro"},
      {"%2=5", 260, "Intro"},
      {"%2>5", 260, "Intro"},
      {"%2=05", 260, "Intro"},
      {"%2<0", 260, "Intro"},
      {"%2=", 260, "Intro"},
      {"%2>0", 260, "Intro"},
      {"%2<", 260, "Intro"},
      {"%2<x", 260, "Introx"},
      {"%2%<3", 260, "Intro<3"},
      {"%2<3[x]", 260, "Int[x]"},
      {"%2=10.", 260, "Intro" + Spaces(5) + "."},
      {"%8=3", 260, "1" + Spaces(2)},
      {"%9>4", 260, "03" + Spaces(2)},
      {"%2=99999x", 260, "Intro" + Spaces(254)},
      {"%2>99999x", 260, "Intro" + Spaces(254)},
      {"%2<99999x", 260, "Introx"},
      // a width too large for 32 or 64 bits acts as the room
      {"%2=" + std::string(30, '9') + "x", 260, "Intro" + Spaces(254)},
      {"%2=4294967296x", 260, "Intro" + Spaces(254)},
      {"%2<" + std::string(30, '9') + "x", 260, "Introx"},
      {"%1=15", 260, "track01.spc" + Spaces(4)},
  });
}

TEST(WidthModifier, CutAtTheEndOfTheOutput) {
  CheckRows(IntroTag(), {
      {"abc%2=8", 8, "abcIntr"},
      {"abc%2>6", 8, "abcIntr"},
      {"abcdef%2", 8, "abcdefI"},
      {"abcdef%2=3", 8, "abcdefI"},
      {"%2=6|", 8, "Intro" + Spaces(1) + "|"},
      {"ab%2=9x", 10, "abIntro" + Spaces(2)},
      {"%2=7x", 8, "Intro" + Spaces(2)},
  });
  // A '>' width never shortens the ten-character song; only the buffer does, to seven characters
  // at size 8.
  CheckRows(IntroTag("Intro-Song"), {
      {"%2>4", 8, "Intro-S"},
      {"%2>4|", 12, "Intro-Song|"},
      {"%2>4", 12, "Intro-Song"},
  });
  const Formatted full = Format(IntroTag(), "abcdefg%2", 8);
  EXPECT_EQ(full.name, "abcdefg");
  EXPECT_EQ(full.result, FormatNoField);  // full before the field is read
}

TEST(WidthModifier, MissingFieldConsumesIt) {
  SpcTag tag = MakeTag();
  SetText(tag.game, sizeof tag.game, "Gamer");
  // The missing song prints "?" and its "<5" is consumed, not printed as text.
  const Formatted got = Format(tag, "%3 %2<5");
  EXPECT_EQ(got.name, "Gamer ?");
  EXPECT_EQ(got.result, FormatSomeMissing);
  // The placeholder is not padded to 12 either, so x follows it directly.
  EXPECT_EQ(Format(tag, "%3 %2=12x").name, "Gamer ?x");
  // The date text takes the modifier of a missing date.
  SetText(tag.dateText, sizeof tag.dateText, "Oct 2007");
  EXPECT_EQ(Format(tag, "%B=10|").name, "Oct 2007  |");
  tag.dateText[0] = '\0';
  EXPECT_EQ(Format(tag, "%3%B<3|").name, "Gamer?|");
}

TEST(WidthModifier, FolderCodeKeepsTheCutFolder) {
  SpcTag tag = MakeTag();
  // Cut inside the name: the folder stays; cut inside the folder: up to its last separator.
  EXPECT_EQ(Format(tag, "%0<12|").name, PathOf({"C:", "Music", ""}) + "|");
  EXPECT_EQ(Format(tag, "%0<5|").name, PathOf({"C:", ""}) + "|");
  // The result must equal the track's path exactly, so the width of 40 may leave no spaces between
  // the folder and the file name.
  EXPECT_EQ(Format(tag, "%0=40%1").name, kTrackPath);
}

}  // namespace
