/*
 * Runs tags through TidyNames and compares the names with the expected bytes, first for each
 * option by itself, then for several together. Tables of cases cover the shaping of text fields,
 * the padding of numbers and the replacements. A further test compares names made without options
 * with those of FormatNewName. The preview tests go one layer up, through RefreshPreview, to fix
 * the order of steps: options first, then the characters a file name cannot hold, then the length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_entry.h"
#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/preview.h"
#include "core/status_texts.h"
#include "format/format_new_name.h"
#include "tidy_fixture.h"

namespace {
using namespace quillory;

// Text fields under each option, in each code page the engine takes.
struct TextOptionCase {
  const char* what;
  TidyOptions options;
  const char* codePage;
  std::string game;
  std::string song;
  const char* format;
  std::string expected;
  // Rows leave this out unless the format reports something else, such as a missing field.
  FormatResult result = FormatOk;
};

// GoogleTest finds this by the argument's type and prints the row's description in a failure,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const TextOptionCase& c, std::ostream* out) { *out << c.what; }

class TextOptions : public testing::TestWithParam<TextOptionCase> {};

TEST_P(TextOptions, ShapeTheFieldsValuesOnly) {
  const TextOptionCase& c = GetParam();
  // Options and code page are fixed when the names are opened, so each case needs its own Tidy.
  Tidy tidy(c.options, c.codePage);
  ASSERT_TRUE(tidy.Opened());
  SpcTag tag = MakeTag();
  SetText(tag.game, sizeof tag.game, c.game);
  SetText(tag.song, sizeof tag.song, c.song);
  Named named = tidy.Name(tag, c.format);
  EXPECT_EQ(named.result, c.result);
  EXPECT_EQ(named.name, c.expected);
}

// In this code page the second byte of a character can equal an ASCII letter or a backslash. 0x83
// 0x41 is one kana although 0x41 alone is 'A', so changing bytes one by one would damage it.
const char kJ[] = "SHIFT_JIS";
const char kU[] = "UTF-8";
const char kW[] = "WINDOWS-1252";

// A field of blanks alone counts as present although it trims to nothing: its section is still
// written, as " - Intro", and no '?' appears. A width applies after trimming, so "ab" is filled to
// six. A letter whose other case the code page cannot hold as one character stays as it is, like
// 0xB5 in Windows-1252. Some literals are split in two because a hex escape would otherwise take
// in a following letter such as 'e' or 'b' as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOptions,
    testing::Values(
        // blanks
        TextOptionCase{"blanks around and runs inside", Trimmed(), kW, "", "  Smash   It \t ", "%2", "Smash It"},
        TextOptionCase{"the game's trailing blank", Trimmed(), kW, "ELIX 2014 ", "  SMASH IT  ", "%3[%3 - ]%2",
                  "ELIX 2014 - SMASH IT"},
        TextOptionCase{"untrimmed, the same tag", {}, kW, "ELIX 2014 ", "SMASH IT  ", "%3[%3 - ]%2",
                  "ELIX 2014  - SMASH IT  "},
        TextOptionCase{"blanks alone stay present in a section", Trimmed(), kW, "   ", "Intro", "%3[%3 - |none ]%2",
                  " - Intro"},
        TextOptionCase{"blanks alone write nothing, and no '?'", Trimmed(), kW, " \t ", "Intro", "%3%2", "Intro"},
        TextOptionCase{"a width pads the trimmed value", Trimmed(), kW, "", "  ab  ", "%2=6|", "ab    |"},
        TextOptionCase{"a missing field still writes '?'", Trimmed(), kW, "", "Intro", "%3 %2", "? Intro",
                  FormatSomeMissing},
        // Windows-1252
        TextOptionCase{"upper, accents too", Cased(TextCase::Upper), kW, "", "super Mario w\xF6rld", "%2",
                  "SUPER MARIO W\xD6RLD"},
        TextOptionCase{"lower", Cased(TextCase::Lower), kW, "", "SUPER MARIO W\xD6RLD", "%2", "super mario w\xF6rld"},
        TextOptionCase{"title", Cased(TextCase::Title), kW, "", "sUPER mario w\xD6RLD don't", "%2",
                  "Super Mario W\xF6rld Don't"},
        TextOptionCase{"title after signs and digits", Cased(TextCase::Title), kW, "", "\xC9T\xC9-d'or 2ND", "%2",
                  "\xC9T\xC9-D'or 2ND"},
        TextOptionCase{"a case the code page lacks stays", Cased(TextCase::Upper), kW, "", "\xB5 and \xFF", "%2",
                  "\xB5 AND \x9F"},
        TextOptionCase{"the format's own text keeps its case", Cased(TextCase::Lower), kW, "GAME", "SONG",
                  "%3 - The %2", "game - The song"},
        // Shift_JIS
        TextOptionCase{"full-width letters change, kana stay", Cased(TextCase::Upper), kJ, "",
                  "\x83\x7D\x83\x8A\x83\x49 \x82\x81\x82\x82\x82\x83", "%2",
                  "\x83\x7D\x83\x8A\x83\x49 \x82\x60\x82\x61\x82\x62"},
        TextOptionCase{"a second byte that looks like a letter stays", Cased(TextCase::Lower), kJ, "",
                  "\x83\x41\x83\x43 ABC", "%2", "\x83\x41\x83\x43 abc"},
        TextOptionCase{"half-width kana stay", Cased(TextCase::Upper), kJ, "", "\xCF\xD8\xB5 abc", "%2",
                  "\xCF\xD8\xB5 ABC"},
        TextOptionCase{"title in full-width letters", Cased(TextCase::Title), kJ, "",
                  "\x82\x93\x82\x74\x82\x6F \x82\x8D\x82\x81\x82\x92", "%2",
                  "\x82\x72\x82\x95\x82\x90 \x82\x6C\x82\x81\x82\x92"},
        TextOptionCase{"a byte that is no character stays", Cased(TextCase::Upper), kJ, "", "\x83 abc", "%2",
                  "\x83 ABC"},
        TextOptionCase{"blanks in Japanese text", Trimmed(), kJ, "", "  \x83\x7D\x83\x8A   \x83\x49 ", "%2",
                  "\x83\x7D\x83\x8A \x83\x49"},
        // UTF-8
        TextOptionCase{"upper; a letter without one upper letter stays", Cased(TextCase::Upper), kU, "",
                  "stra\xC3\x9F" "e \xC3\xA4rger \xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA", "%2",
                  "STRA\xC3\x9F" "E \xC3\x84RGER \xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA"},
        TextOptionCase{"lower, Greek too", Cased(TextCase::Lower), kU, "", "\xC3\x84RGER \xCE\xA3\xCE\x9F\xCE\xA6", "%2",
                  "\xC3\xA4rger \xCF\x83\xCE\xBF\xCF\x86"},
        TextOptionCase{"title", Cased(TextCase::Title), kU, "", "\xC3\xA4rger \xC3\xBC" "BER", "%2",
                  "\xC3\x84rger \xC3\x9c" "ber"},
        TextOptionCase{"trimmed and upper", Cased(TextCase::Upper, true), kU, "", "  \xC3\xA4rger  ", "%2",
                  "\xC3\x84RGER"}),
    [](const testing::TestParamInfo<TextOptionCase>& info) { return "case" + std::to_string(info.index); });

// Numbers padded, and what padding leaves alone.
struct PadCase {
  int32_t pad;
  uint8_t ostDisc;
  uint16_t ostTrack;
  uint8_t fileDisc;
  uint8_t fileTrackNumber;
  // 0 stands for no letter.
  char fileTrackLetter;
  const char* format;
  std::string expected;
  FormatResult result = FormatOk;
};

void PrintTo(const PadCase& c, std::ostream* out) { *out << "--pad " << c.pad << " " << c.format; }

class Padding : public testing::TestWithParam<PadCase> {};

TEST_P(Padding, FillsDiscsAndTracksWithZeros) {
  const PadCase& c = GetParam();
  Tidy tidy(Padded(c.pad));
  ASSERT_TRUE(tidy.Opened());
  SpcTag tag = MakeTag();
  tag.ostDisc = c.ostDisc;
  tag.ostTrack = c.ostTrack;
  tag.fileDisc = c.fileDisc;
  tag.fileTrackNumber = c.fileTrackNumber;
  tag.fileTrackLetter = c.fileTrackLetter;
  // Year and date are set so that the last row can show that padding leaves them alone. Padded to
  // three digits, the month would read 010.
  tag.copyrightYear = 1995;
  tag.dateYear = 2007;
  tag.dateMonth = 10;
  tag.dateDay = 18;
  SetText(tag.song, sizeof tag.song, "Intro");
  Named named = tidy.Name(tag, c.format);
  EXPECT_EQ(named.result, c.result);
  EXPECT_EQ(named.name, c.expected);
}

// The pad counts digits only, so the letter comes on top: track 12a with pad 3 is 012a. A smaller
// pad never shortens what the format writes by itself, so with 0 or 1 the track is still 03 and
// the disc 1. Disc and track are padded separately, which makes 002005 of disc 2 and track 5. A
// width in the format applies to the padded number, and a missing track stays a plain '?'.
INSTANTIATE_TEST_SUITE_P(
    Cases, Padding,
    testing::Values(PadCase{3, 1, Track(3), 0, 0, 0, "%8-%9", "001-003"},
                    PadCase{3, 0, Track(12, 'a'), 0, 0, 0, "%9", "012a"},
                    PadCase{4, 0, 0, 0, 5, 'b', "%F", "0005b"},
                    PadCase{4, 0, 0, 0, 0, 'b', "%F", "0000b"},
                    PadCase{2, 1, Track(3), 0, 0, 0, "%8 %9", "01 03"},
                    PadCase{1, 1, Track(3), 0, 0, 0, "%8 %9", "1 03"},
                    PadCase{0, 1, Track(3), 0, 0, 0, "%8 %9", "1 03"},
                    PadCase{9, 0, Track(99, 'z'), 0, 0, 0, "%9", "000000099z"},
                    PadCase{3, 0, 0, 2, 5, 0, kDefaultFormat, "002005 - Intro"},
                    PadCase{3, 0, Track(7), 0, 0, 0, "%9>5|", "007  |"},
                    PadCase{3, 0, 0, 0, 0, 0, "%9 %2", "? Intro", FormatSomeMissing},
                    PadCase{3, 0, 0, 0, 0, 0, "%6 %B", "\xA9" "1995 2007.10.18"}));

TEST(Replacements, AreMadeInOrderOnWholeCharactersAndCutToTheRoom) {
  struct Case {
    std::vector<Replacement> replacements;
    const char* codePage;
    std::string song;
    const char* format;
    int32_t room;
    std::string expected;
  };
  // Each replacement works on the result of the one before: "abc" becomes "bbc" and then "ccc".
  // They run over the finished name, so " - " is found although it is the format's own text. In
  // the last row four times "xyz" would be 12 characters, and a room of 8 leaves seven.
  const std::vector<Case> cases = {
      {{{"a", "b"}, {"b", "c"}}, kW, "abc", "%2", 260, "ccc"},
      {{{" - ", " "}}, kW, "Intro", "Game - %2", 260, "Game Intro"},
      {{{"Intro", ""}}, kW, "Intro", "%2", 260, ""},
      {{{"\\", "-"}}, kJ, "\x83\x5C\\", "%2", 260, "\x83\x5C-"},  // the first 0x5C ends a kana
      {{{"a", "xyz"}}, kW, "aaaa", "%2", 8, "xyzxyzx"},
  };
  for (const Case& c : cases) {
    Tidy tidy(Replacing(c.replacements), c.codePage);
    ASSERT_TRUE(tidy.Opened());
    SpcTag tag = MakeTag();
    SetText(tag.song, sizeof tag.song, c.song);
    EXPECT_EQ(tidy.Name(tag, c.format, c.room).name, c.expected) << c.song;
  }
}

// Without options the names are the format's, whatever the format.
TEST(TidyNames, WithoutOptionsWriteWhatTheFormatWrites) {
  Tidy tidy({});
  ASSERT_TRUE(tidy.Opened());
  SpcTag tag = MakeTag();
  // Blanks around the song and a game of blanks alone would show at once if trimming ran without
  // being asked for.
  SetText(tag.song, sizeof tag.song, "  Intro ");
  SetText(tag.game, sizeof tag.game, "   ");
  tag.ostTrack = Track(12, 'a');
  tag.fileDisc = 2;
  for (const char* format : {kDefaultFormat, "%3[%3 - ]%2", "%2=12|%3<2", "%4", "x%1y", "%0%1", "%9>6%8"}) {
    // 260 is ample, while 6 and 2 are tight enough to bring out how each side deals with a lack of
    // room. Results must agree at every size.
    for (int32_t room : {260, 6, 2}) {
      char plain[264];
      FormatResult expected = FormatNewName(tag, plain, format, room);
      Named named = tidy.Name(tag, format, room);
      EXPECT_EQ(named.result, expected) << format;
      // When there is no room only the results are compared, not what the buffers hold.
      if (expected != FormatNoRoom) {
        EXPECT_EQ(named.name, plain) << format;
      }
    }
  }
}

// The preview over the tidy names: whatever an option writes, the characters that names
// cannot hold are replaced after it, and the length is checked after it.
class PreviewWithTidyNames : public testing::Test {
 protected:
  // Sends one tag through the whole preview and returns the text of its row. This may be a status
  // text instead of a name.
  std::string Preview(const TidyOptions& options, const std::string& song, const char* format = "%2") {
    Tidy tidy(options);
    EXPECT_TRUE(tidy.Opened());
    // An entry as the file list makes it, of a file that is not there, with the tag's fields.
    EntryMemory memory;
    SpcTag* entry = NewLoadedEntry(memory, "/music/track01.spc", "/music/track01.spc");
    *entry = MakeTag();
    // Must come after the assignment of the whole record, which would overwrite the song.
    SetText(entry->song, sizeof entry->song, song);
    // The preview takes its entries from this global list, not from an argument, so the entry has
    // to be hung in before RefreshPreview.
    g_fileList = entry;
    MemoryNameTable table;
    MemoryFormatBox box;
    MemoryRenameButton button;
    box.text = format;
    RefreshPreview(box, table, button, tidy.Codec(), 1, &tidy.Names());
    // The entry belongs to this call, so the global must not go on pointing to it after the
    // return.
    g_fileList = nullptr;
    return table.Count() == 1 ? table.At(0).column1 : "(no row)";
  }
};

TEST_F(PreviewWithTidyNames, NoReplacementBringsBackWhatNamesCannotHold) {
  // Each character brought in by a replacement turns into one underscore. The seven written for
  // "z" give the seven at the end, and the tab counts as well.
  EXPECT_EQ(Preview(Replacing({{"-", "/"}, {"x", "\t"}, {"y", "\\"}, {"z", ":*?\"<>|"}}), "a-b x y z"),
            "a_b _ _ _______.spc");
  EXPECT_EQ(Preview(Replacing({{"\x01", "/"}}), "a\x01" "b"), "a_b.spc");
  EXPECT_EQ(Preview(Cased(TextCase::Upper), "ac/dc\x7f"), "AC_DC_.spc");  // DEL is a control too
}

TEST_F(PreviewWithTidyNames, ReplacementsSeeTheTagsOwnCharacters) {
  // Were the slash turned into an underscore first, the replacement would find nothing and the
  // name would be AC_DC.
  EXPECT_EQ(Preview(Replacing({{"/", " - "}}), "AC/DC"), "AC - DC.spc");
}

TEST_F(PreviewWithTidyNames, TheLengthIsCheckedAfterTheReplacements) {
  // With the extension this makes 204 characters, which fit. Doubled to 400 they do not, and the
  // row shows the status in place of a cut name.
  std::string song(200, 'a');
  EXPECT_EQ(Preview({}, song), song + ".spc");
  EXPECT_EQ(Preview(Replacing({{"a", "bb"}}), song), kStatusTooLong);
}

// Auto, then the other options on what it decoded.
TEST(TagEncodings, AutoNamesAMixedFolderInTheEnginesText) {
  // The engine's text is UTF-8, while the two tags below hold Shift_JIS and Windows-1252 bytes.
  // Upper case has to work on the decoded text: the full-width letter and the accented one both
  // change.
  Tidy tidy(Automatic(TextCase::Upper), "UTF-8");
  ASSERT_TRUE(tidy.Opened());
  SpcTag sjis = MakeTag();
  SetText(sjis.song, sizeof sjis.song, "\x83\x7D\x83\x8A\x83\x49 \x82\x81");
  SpcTag latin = MakeTag();
  SetText(latin.song, sizeof latin.song, "caf\xE9");
  EXPECT_EQ(tidy.Name(sjis, "%2").name, "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA \xEF\xBC\xA1");
  EXPECT_EQ(tidy.Name(latin, "%2").name, "CAF\xC3\x89");
  // Name takes the tag as const, so it still holds its raw bytes and the choice can be asked for
  // again.
  EXPECT_EQ(tidy.Names().EncodingOf(latin), TagEncoding::Windows1252);
}

}  // namespace
