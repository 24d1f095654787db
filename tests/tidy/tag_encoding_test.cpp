/*
 * Checks that TagEncodings picks a code page for each tag from its bytes and rewrites its texts in
 * the code page given to Open, here UTF-8.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tidy/tag_encoding.h"
#include "encoding_cases.h"
#include "tag_fixture.h"

namespace {
using namespace quillory;

TEST(TagEncodings, ChooseEachFilesCodePageFromItsBytes) {
  TagEncodings encodings;
  ASSERT_TRUE(encodings.Open("UTF-8"));
  for (const EncodingCase& c : EncodingCases()) {
    SpcTag tag = MakeTag();
    SetText(tag.song, sizeof tag.song, c.song);
    SetText(tag.game, sizeof tag.game, c.game);
    EXPECT_EQ(encodings.Choose(tag), c.expected) << c.what;
    // Decode changes the tag in place, so Choose has to see the raw bytes first.
    encodings.Decode(tag, encodings.Choose(tag));
    EXPECT_EQ(std::string(tag.song), c.songInUtf8) << c.what;
  }
}

TEST(TagEncodings, DecodedTextsStayInTheirFieldsWholeCharactersOnly) {
  TagEncodings encodings;
  ASSERT_TRUE(encodings.Open("UTF-8"));
  SpcTag tag = MakeTag();
  std::string accents(255, '\xE9');  // 510 bytes in UTF-8
  SetText(tag.song, sizeof tag.song, accents);
  encodings.Decode(tag, encodings.Choose(tag));
  std::string song = tag.song;
  // This is 127 whole characters; a 255th byte would be half of the next one.
  EXPECT_EQ(song.size(), 254u);
  for (std::size_t i = 0; i < song.size(); i += 2) EXPECT_EQ(song.substr(i, 2), "\xC3\xA9");
}

}  // namespace
