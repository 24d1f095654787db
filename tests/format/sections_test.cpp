/*
 * Checks sections, the "[if|else]" parts behind a field code that are chosen by whether the field
 * is present. The first tests expand formats and compare name and result. The next ones call
 * `MeasureSection` directly, first on fixed rows and then on random text against a plain recursive
 * version kept here as the reference. The last ones use nesting and unclosed chains large enough
 * to show that expansion bounds its depth and does not measure the same text again and again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "format/field_codes.h"
#include "format/name_formatter.h"
#include "format/section.h"
#include "format_test_util.h"

namespace {
using namespace quillory;

struct DefaultRow {
  uint8_t ostDisc;
  uint8_t fileDisc;
  uint16_t ostTrack;
  uint8_t fileTrackNumber;
  char fileTrackLetter;
  const char* song;
  std::string expected;
  FormatResult result;
};

// Disc and track are chosen separately: with file disc 2, no soundtrack disc and soundtrack track
// 3, the name starts with "203". A missing disc or track leaves no '?', since its section is then
// empty, but a missing song does, as in "103 - ?".
TEST(Sections, DefaultFormat) {
  const DefaultRow rows[] = {
      {1, 0, Track(3), 0, 0, "Intro", "103 - Intro", FormatOk},
      {0, 0, Track(3), 0, 0, "Intro", "03 - Intro", FormatOk},
      {0, 0, Track(12, 'a'), 0, 0, "Intro", "12a - Intro", FormatOk},
      {0, 2, 0, 5, 'b', "Intro", "205b - Intro", FormatOk},
      {0, 0, 0, 0, 0, "Intro", "Intro", FormatOk},
      {1, 0, Track(3), 0, 0, "", "103 - ?", FormatSomeMissing},
      {0, 0, 0, 0, 0, "", "track01.spc", FormatNothingFound},
      // the soundtrack's disc and track win over the file name's
      {1, 2, Track(3), 5, 0, "Intro", "103 - Intro", FormatOk},
      {0, 2, 0, 5, 0, "Intro", "205 - Intro", FormatOk},
      {0, 2, Track(3), 0, 0, "Intro", "203 - Intro", FormatOk},
      {0, 0, 0, 5, 0, "Intro", "05 - Intro", FormatOk},
  };
  for (const DefaultRow& row : rows) {
    SCOPED_TRACE(row.expected);
    SpcTag tag = MakeTag();
    tag.ostDisc = row.ostDisc;
    tag.fileDisc = row.fileDisc;
    tag.ostTrack = row.ostTrack;
    tag.fileTrackNumber = row.fileTrackNumber;
    tag.fileTrackLetter = row.fileTrackLetter;
    SetText(tag.song, sizeof tag.song, row.song);
    const Formatted got = Format(tag, kDefaultFormat);
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, row.result);
  }
}

// `expected` and `result` have to be read together: "yes" comes with `FormatNoField`, because the
// code in front of a section only chooses and does not count as a field itself.
struct SectionRow {
  const char* format;
  const char* song;
  const char* game;
  std::string expected;
  FormatResult result;
};

// Only the first '|' divides, so "%2[a|b|c]" without a song gives "b|c". A '[' that follows no
// code opens nothing, so in "%2[a[b]c]" the first ']' closes the section and "c]" is left as text,
// giving "a[bc]".
TEST(Sections, ChooseByPresence) {
  const SectionRow rows[] = {
      {"%2[yes|no]", "Intro", "", "yes", FormatNoField},
      {"%2[yes|no]", "", "", "no", FormatNoField},
      {"%2[%2|no song]", "Intro", "", "Intro", FormatOk},
      {"%2[%2|no song]", "", "", "no song", FormatNoField},
      {"%2[a]", "", "", "", FormatNoField},
      {"%2[|none]", "Intro", "", "", FormatNoField},
      {"%2[a|b|c]", "", "", "b|c", FormatNoField},
      {"%2[a[b]c]", "Intro", "", "a[bc]", FormatNoField},
      {"%2[%]|x]", "Intro", "", "]", FormatNoField},
      {"%2[%]|x]", "", "", "x", FormatNoField},
      {"%2[%|x]", "Intro", "", "|x", FormatNoField},
      {"%2[%3]", "Intro", "", "track01.spc", FormatNothingFound},  // the chosen part counts
      {"%2[%3|x]", "", "", "x", FormatNoField},  // the unchosen part does not
      // unterminated: the '[' and what follows are text
      {"%2[abc", "Intro", "", "Intro[abc", FormatOk},
      {"%2[abc", "", "", "track01.spc", FormatNothingFound},
      {"%2[x%", "Intro", "", "Intro[x%", FormatOk},
      {"%2[a|b%]", "Intro", "", "Intro[a|b]", FormatOk},
      {"%G[x]", "Intro", "", "%G[x]", FormatNoField},
      {"%2 [x]", "Intro", "", "Intro [x]", FormatOk},
      {"a]b|c", "", "", "a]b|c", FormatNoField},
      // nesting
      {"%2[%3[%3 - |]%2|none]", "Intro", "Gamer", "Gamer - Intro", FormatOk},
      {"%2[%3[%3 - |]%2|none]", "Intro", "", "Intro", FormatOk},
      {"%2[%3[%3 - |]%2|none]", "", "Gamer", "none", FormatNoField},
      {"%2[%3[x|%3[y|z]]|w]", "Intro", "", "z", FormatNoField},
      {"%2[%3[a]b|c]", "Intro", "", "b", FormatNoField},
      {"%2[%3[a|b]|c]d", "", "", "cd", FormatNoField},
      {"%2[%3[ab|c]", "Intro", "", "Intro[c", FormatOk},  // only the nested one is terminated
      {"%2[%2<3|x]", "Intro", "", "Int", FormatOk},
  };
  for (const SectionRow& row : rows) {
    SCOPED_TRACE(row.format + std::string(" / song '") + row.song + "'");
    SpcTag tag = MakeTag();
    SetText(tag.song, sizeof tag.song, row.song);
    SetText(tag.game, sizeof tag.game, row.game);
    const Formatted got = Format(tag, row.format);
    EXPECT_EQ(got.name, row.expected);
    EXPECT_EQ(got.result, row.result);
  }
}

// `%B` alone falls back to the date text, but its section does not count that text as present. A
// record with just "Oct 2007" therefore takes the else part.
TEST(Sections, DateSectionFollowsTheNumericDateOnly) {
  SpcTag tag = MakeTag();
  SetText(tag.dateText, sizeof tag.dateText, "Oct 2007");
  EXPECT_EQ(Format(tag, "%B[%B|none]").name, "none");
  EXPECT_EQ(Format(tag, "%B").name, "Oct 2007");
  tag.dateYear = 2007;
  tag.dateMonth = 10;
  tag.dateDay = 18;
  EXPECT_EQ(Format(tag, "%B[%B|none]").name, "2007.10.18");
}

TEST(Sections, PathCodesTakeSectionsToo) {
  SpcTag tag = MakeTag();
  EXPECT_EQ(Format(tag, "%1[has|no]").name, "has");
  EXPECT_EQ(Format(tag, "%1[has|no]").result, FormatNoField);
  tag.path[0] = '\0';
  EXPECT_EQ(Format(tag, "%0[has|no]").name, "no");
}

// The two lengths leave out the brackets and the bar, which `total` includes. For "[%9 - |%F[%F -
// ]]%2" they are 5 and 9, and the total is 5 + 9 + 3 = 17; what follows the closing bracket is not
// counted.
struct MeasureRow {
  const char* text;
  size_t ifLength;
  size_t elseLength;
  size_t total;
};

TEST(Sections, MeasureSection) {
  const MeasureRow rows[] = {
      {"[%8|%E[%E]]%9[%9 - |%F[%F - ]]%2", 2, 6, 11},
      {"[%9 - |%F[%F - ]]%2", 5, 9, 17},
      {"[%E]]%9", 2, 0, 4},
      {"[%F - ]]%2", 5, 0, 7},
      {"[]", 0, 0, 2},
      {"[|]", 0, 0, 3},
      {"[a|b|c]", 1, 3, 7},
      {"[%]|%|]", 2, 2, 7},
      {"[%G[x]", 4, 0, 6},      // '[' behind no code opens nothing
      {"[%2[a|b]|c]", 7, 1, 11},
  };
  for (const MeasureRow& row : rows) {
    SCOPED_TRACE(row.text);
    // Starting at 99 shows that a length of zero was really stored, as for the missing else part
    // of "[]".
    size_t ifLength = 99;
    size_t elseLength = 99;
    EXPECT_EQ(MeasureSection(row.text, ifLength, elseLength), row.total);
    EXPECT_EQ(ifLength, row.ifLength);
    EXPECT_EQ(elseLength, row.elseLength);
  }
  // Zero means no section starts here: the text does not begin with '[', or its own ']' is
  // missing. In "[%2[a]" the one ']' belongs to the nested section, so the outer one stays open.
  for (const char* none : {"", "x[a]", "[abc", "[a%", "[%2[a]", "[%2[a|b]|c"}) {
    size_t ifLength = 99;
    size_t elseLength = 99;
    EXPECT_EQ(MeasureSection(none, ifLength, elseLength), 0u) << none;
  }
}

// The measuring as one recursive call per nested section, to check the one-pass form against.
size_t MeasureRecursively(const char* text, size_t& ifLength, size_t& elseLength) {
  // Both lengths are cleared before the first return, so they are set even when no section is
  // found.
  ifLength = elseLength = 0;
  if (*text != '[') return 0;
  size_t count = 0;
  bool barSeen = false;
  for (const char* p = text + 1; *p != '\0';) {
    if (*p == '%') {
      if (p[1] == '\0') return 0;
      const char c = p[1];
      // A '%' and the character behind it are taken as a pair, so the ']' of "%]" and the '|' of
      // "%|" neither close nor divide.
      count += 2;
      p += 2;
      size_t a, b;
      // Needs a real field code before the '['. In "[%G[x]" there is none, so the '[' is counted
      // as a plain character and the only ']' closes the outer section with a length of 4.
      const size_t nested = (*p == '[' && IsFieldCode(c)) ? MeasureRecursively(p, a, b) : 0;
      // A nested section counts with its brackets, and skipping it whole keeps its bars and
      // closing bracket from being taken for this level's.
      count += nested;
      p += nested;
    } else if (*p == ']') {
      // Without a bar everything so far is the if part, and the 2 stands for the brackets. With a
      // bar the 3 below adds it.
      if (!barSeen) return (ifLength = count) + 2;
      elseLength = count;
      return ifLength + elseLength + 3;
    } else if (*p == '|' && !barSeen) {
      ifLength = count;
      // The count starts again so that the else part is measured alone. Later bars fall through to
      // the plain characters below.
      count = 0;
      barSeen = true;
      ++p;
    } else {
      ++count;
      ++p;
    }
  }
  return 0;
}

TEST(Sections, MeasureMatchesTheRecursiveForm) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Brackets, bars and '%' are repeated to make them likelier, so that short texts often nest or
  // stay open. '2' is a field code and 'G' is not, which covers both kinds of '['.
  const char alphabet[] = "[[[]]]||%%%2G<x";
  for (int i = 0; i < 20000; ++i) {
    // Starts with '[' because any other text would be refused at its first character.
    std::string text = "[";
    const int length = static_cast<int>(random() % 14);
    for (int j = 0; j < length; ++j) text += alphabet[random() % (sizeof alphabet - 1)];
    size_t ifA, elseA, ifB, elseB;
    const size_t total = MeasureSection(text.c_str(), ifA, elseA);
    ASSERT_EQ(total, MeasureRecursively(text.c_str(), ifB, elseB)) << text;
    // The lengths are compared just for a section that was found; with a total of zero they
    // describe nothing.
    if (total != 0) {
      ASSERT_EQ(ifA, ifB) << text;
      ASSERT_EQ(elseA, elseB) << text;
    }
  }
}

// `Nested(2, "x")` is "%2[%2[x]]".
std::string Nested(int depth, const char* inner) {
  std::string format;
  for (int i = 0; i < depth; ++i) format += "%2[";
  format += inner;
  for (int i = 0; i < depth; ++i) format += "]";
  return format;
}

TEST(Sections, DeepNesting) {
  SpcTag tag = MakeTag();
  // With a song present each level takes its if part, so the innermost text is reached.
  SetText(tag.song, sizeof tag.song, "Intro");
  EXPECT_EQ(Format(tag, Nested(kMaxSectionDepth, "x").c_str()).name, "x");
  // One level deeper the innermost section is read as text.
  EXPECT_EQ(Format(tag, Nested(kMaxSectionDepth + 1, "x").c_str()).name, "Intro[x]");
  // A format far too deep for one stack frame per level still expands.
  const std::string deep = Nested(200000, "x");
  // Sections that are opened add nothing to the name, while each level read as text writes the
  // song and its bracket. The output is therefore "Intro[" over and over until the buffer is full.
  const Formatted got = Format(tag, deep.c_str());
  std::string expected;
  while (expected.size() < 259) expected += "Intro[";
  // `Format` gives 260 bytes by default, one of them for the NUL. The 259 characters are 43 whole
  // copies and one 'I'.
  expected.resize(259);
  EXPECT_EQ(got.name, expected);
}

TEST(Sections, LongUnterminatedChain) {
  // Measuring each nested start again at every level would never finish here.
  SpcTag tag = MakeTag();
  std::string format;
  for (int i = 0; i < 5000; ++i) format += "%2[";
  // No '[' is ever closed, so each "%2" is read as a plain field, and the song is empty. Nothing
  // is found, and the current name replaces the brackets too.
  const Formatted got = Format(tag, format.c_str(), 40);
  EXPECT_EQ(got.name, "track01.spc");
  EXPECT_EQ(got.result, FormatNothingFound);
}

}  // namespace
