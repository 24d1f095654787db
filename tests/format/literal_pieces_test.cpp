// The pieces of a format that the expansion writes as text, or drops, though they look meant
// as codes; each case also expanded, to show what the piece does to the name.
#include "format/literal_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "format_test_util.h"

namespace {
using namespace quillory;

using Kind = LiteralPiece::Kind;

struct Case {
  const char* format;
  std::string name;  // with the song "Song" and the game "Game"
  std::vector<std::pair<Kind, size_t>> pieces;
};

TEST(LiteralPieces, AreFoundWhereTheExpansionMeetsThem) {
  const Case cases[] = {
      {"%Z - %2", "%Z - Song", {{Kind::UnknownCode, 0}}},
      {"%2[", "Song[", {{Kind::UnclosedSection, 2}}},
      {"%2<abc", "Songabc", {{Kind::EmptyWidth, 2}}},
      {"%2 100%", "Song 100%", {{Kind::LonePercent, 6}}},
      {"%3[%3 %q|x]%2=", "Game %qSong", {{Kind::UnknownCode, 6}, {Kind::EmptyWidth, 13}}},
      {"%3[a|%2%]", "Game[a|Song]", {{Kind::UnclosedSection, 2}}},  // "%]" is a ']' written, closing nothing
      // Nothing to warn of: codes, escapes, widths, sections and plain text.
      {kDefaultFormat, "Song", {}},
      {"%%2 %< %[x%] %2<4 %3[%3|-] a|b]", "%2 < [x] Song Game a|b]", {}},
  };
  SpcTag tag = MakeTag();
  SetText(tag.song, sizeof tag.song, "Song");
  SetText(tag.game, sizeof tag.game, "Game");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    LiteralPiece found[4];
    size_t count = FindLiteralPieces(c.format, found, 4);
    std::vector<std::pair<Kind, size_t>> pieces;
    for (size_t i = 0; i < count && i < 4; ++i) pieces.emplace_back(found[i].kind, found[i].at);
    EXPECT_EQ(pieces, c.pieces);
    EXPECT_EQ(Format(tag, c.format).name, c.name);
  }
}

TEST(LiteralPieces, AreCountedBeyondTheRoomGiven) {
  LiteralPiece one[1];
  EXPECT_EQ(FindLiteralPieces("%x%y%z%2", one, 1), 3u);
  EXPECT_EQ(one[0].at, 0u);
  EXPECT_EQ(one[0].length, 2u);
}

}  // namespace
