/*
 * Checks how a new name with folders is built, from a format and a file's tags or from text typed
 * by hand. Both ways end in a FolderedName: either a status that says why there is no name, with
 * no elements, or the elements, folders first and file name last, and the same joined for display.
 * The format cases drop one real SPC file and use its entry; the typed cases need no file, only a
 * codec.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "system/path.h"
#include "tests/core/renamer_fixture.h"
#include "core/foldered_name.h"
#include "core/status_texts.h"

namespace {
using namespace quillory;

using FolderedNameTest = RenamerTest;

const std::string kSep(1, kFolderSeparator);

// One format applied to one set of tags. If a status is expected, `folders` is not looked at,
// since the test returns before it counts.
struct FolderCase {
  const char* what;
  const char* format;
  SpcText text;
  std::string shown;    // the joined name, or the status text
  std::size_t folders;  // elements in front of the name
  // GoogleTest prints the parameter of a failed case with this, so the case shows its description.
  friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.what; }
};

class FolderedNameCases : public RenamerTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(FolderedNameCases, SplitsAtTheFormatsOwnSeparatorsOnly) {
  const FolderCase& c = GetParam();
  DropFiles({AddSpc("a.spc", c.text)});
  ASSERT_NE(g_fileList, nullptr);
  // The last two arguments are the length of the base folder and the longest name one element may
  // have.
  FolderedName name = MakeFolderedName(*g_fileList, c.format, codec, 10, 255);
  if (name.status != nullptr) {
    EXPECT_EQ(name.status, c.shown);
    EXPECT_TRUE(name.elements.empty());
    return;
  }
  EXPECT_EQ(name.shown, c.shown);
  // The file name is an element too: "%4/%3/%2" has 2 folders and so 3 elements.
  ASSERT_EQ(name.elements.size(), c.folders + 1);
  for (const std::string& element : name.elements) EXPECT_TRUE(IsPlainFileName(element)) << element;
}

const SpcText kChrono{.song = "Game Over", .game = "Chrono Trigger"};

// %2 is the song, %3 the game and %4 the artist. In "%3[%3/]%2" the %3 before the bracket is the
// section's condition and is not written: with a game the result is one folder and the name,
// without one just "S.spc". A missing field outside a section gives a status instead. Only a
// separator in the format splits; one from a tag becomes '_'.
INSTANTIATE_TEST_SUITE_P(
    Cases, FolderedNameCases,
    ::testing::Values(
        FolderCase{"game folder", "%3/%2", kChrono, "Chrono Trigger" + kSep + "Game Over.spc", 1},
        FolderCase{"two levels", "%4/%3/%2", {.song = "S", .game = "G", .artist = "A"},
                   "A" + kSep + "G" + kSep + "S.spc", 2},
        FolderCase{"a tag's slash stays a name's", "%3/%2", {.song = "S", .game = "AC/DC"}, "AC_DC" + kSep + "S.spc", 1},
        FolderCase{"a tag's backslash too", "%3/%2", {.song = "S", .game = "AC\\DC"}, "AC_DC" + kSep + "S.spc", 1},
        FolderCase{"a tag holding the marks", "%3/%2", {.song = "S", .game = "a\x1f\x1e" "b"}, "a__b" + kSep + "S.spc", 1},
        FolderCase{"escaped percent before a slash", "%%/%2", kChrono, "%" + kSep + "Game Over.spc", 1},
        FolderCase{"a section that makes the folder", "%3[%3/]%2", kChrono, "Chrono Trigger" + kSep + "Game Over.spc", 1},
        FolderCase{"the section left out", "%3[%3/]%2", {.song = "S"}, "S.spc", 0},
        FolderCase{"no separator", "%3 - %2", kChrono, "Chrono Trigger - Game Over.spc", 0},
        FolderCase{"dot dot from the format", "../%2", kChrono, kStatusFolderInvalid, 0},
        FolderCase{"dot dot from a tag", "%3/%2", {.song = "S", .game = ".."}, kStatusFolderInvalid, 0},
        FolderCase{"dot from a tag", "%3/%2", {.song = "S", .game = "."}, kStatusFolderInvalid, 0},
        FolderCase{"blanks from a tag", "%3/%2", {.song = "S", .game = "   "}, kStatusFolderInvalid, 0},
        FolderCase{"an absolute format", "/tmp/%2", kChrono, kStatusFolderInvalid, 0},
        FolderCase{"two separators", "%3//%2", kChrono, kStatusFolderInvalid, 0},
        FolderCase{"a missing field", "%3/%2", {.song = "S"}, kStatusSomeMissing, 0},
        // Windows strips a folder's closing dot or blank: the folder would be another.
        FolderCase{"a folder ending in a dot", "%3./%2", kChrono,
                   kClosingDotsAndBlanksStripped ? kStatusFolderInvalid : "Chrono Trigger." + kSep + "Game Over.spc", 1},
        FolderCase{"a folder ending in a blank", "%3 /%2", kChrono,
                   kClosingDotsAndBlanksStripped ? kStatusFolderInvalid : "Chrono Trigger " + kSep + "Game Over.spc", 1},
        FolderCase{"a tag ending in a dot", "%3/%2", {.song = "S", .game = "Vol."},
                   kClosingDotsAndBlanksStripped ? kStatusFolderInvalid : "Vol." + kSep + "S.spc", 1},
        FolderCase{"a width modifier in the name", "%3/%2<3", kChrono, "Chrono Trigger" + kSep + "Gam.spc", 1}));

TEST_F(FolderedNameTest, HoldsTheWholeNewNameToTheLengthOfAFullName) {
  DropFiles({AddSpc("a.spc", {.song = std::string(20, 's'), .game = std::string(30, 'g')})});
  ASSERT_NE(g_fileList, nullptr);
  // 30 + 1 + 20 + 4 characters below the base.
  const std::size_t below = 55;
  // A full name may have 259 characters: a base of 204 and the 55 below it just fit, while the
  // next line's 205 makes 260 and is refused.
  EXPECT_EQ(MakeFolderedName(*g_fileList, "%3/%2", codec, 259 - below, 255).status, nullptr);
  EXPECT_EQ(MakeFolderedName(*g_fileList, "%3/%2", codec, 260 - below, 255).status, kStatusTooLong);
}

TEST_F(FolderedNameTest, TellsWhetherAFormatWritesASeparator) {
  EXPECT_TRUE(HoldsFolderSeparator("%3/%2", codec));
  EXPECT_FALSE(HoldsFolderSeparator("%3 - %2", codec));
}

}  // namespace

// A code page of ASCII alone: every other character becomes '?', as a code page that lacks
// it makes it.
class AsciiCodec : public SameNameCodec {
 public:
  std::string ToEngine(const std::string& name) override {
    std::string engine;
    for (unsigned char c : name) {
      if (c < 0x80) engine += static_cast<char>(c);
      // Bytes from 0x80 to 0xBF add nothing, so the three bytes E6 97 A5 become a single '?'.
      if (c >= 0xC0) engine += '?';  // one a character, at its first byte
    }
    return engine;
  }
};

// Unlike `folders` in FolderCase, `elements` counts the file name as well, and `folders` here says
// whether a typed separator may split.
struct TypedCase {
  const char* what;
  std::string typed;
  bool folders;
  std::string shown;    // the joined name, or the status text
  std::size_t elements;
};

// A name typed in the edit list is shaped as the format's names are.
TEST(TypedName, ShapedAsTheFormatsNames) {
  // A typed '?' and a character the codec lacks both come out of ToEngine as '?', yet the first
  // becomes '_' and the second is refused, so the two must be told apart by more than the
  // converted text.
  const TypedCase cases[] = {
      {"as typed", "Intro.spc", false, "Intro.spc", 1},
      {"characters names cannot hold", "a:b*c\t.spc", false, "a_b_c_.spc", 1},
      {"a leading dot would hide it", ".Intro.spc", false, kLeadingDotHides ? "_Intro.spc" : ".Intro.spc", 1},
      {"a '?' typed stays a replaced one", "a?b.spc", false, "a_b.spc", 1},
      {"a character the code page lacks", "\xE6\x97\xA5.spc", false, kStatusNameOutsideCodePage, 0},
      {"in a folder too", "\xE6\x97\xA5/a.spc", true, kStatusNameOutsideCodePage, 0},
      {"a separator without folders", "game/Intro.spc", false, "game_Intro.spc", 1},
      {"folders", "game/disc 1/Intro.spc", true, "game" + kSep + "disc 1" + kSep + "Intro.spc", 3},
      {"a folder of dots", "../Intro.spc", true, kStatusFolderInvalid, 0},
      {"an empty folder", "game//Intro.spc", true, kStatusFolderInvalid, 0},
      {"longer than a full name", std::string(250, 'x') + ".spc", false, kStatusTooLong, 0},
      {"longer than a name", std::string(252, 'x') + ".spc", true, kStatusTooLong, 0},
  };
  AsciiCodec codec;
  for (const TypedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // With a base of 9, 250 characters and ".spc" make 263: the name itself, 254, is within 255,
    // but the full name is too long.
    FolderedName name = MakeTypedName(c.typed, c.folders, codec, 9, 255);
    if (name.status != nullptr) {
      EXPECT_EQ(name.status, c.shown);
      EXPECT_TRUE(name.elements.empty());
      continue;
    }
    EXPECT_EQ(c.elements, name.elements.size());
    EXPECT_EQ(name.shown, c.shown);
  }
}
