#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tidy/tag_encoding.h"
#include "tag_fixture.h"

namespace {

// A folder of tags in mixed code pages, read with a UTF-8 engine.
struct EncodingCase {
  const char* what;
  std::string song;
  std::string game;
  TagEncoding expected;
  std::string songInUtf8;
};

TEST(TagEncodings, ChooseEachFilesCodePageFromItsBytes) {
  const std::vector<EncodingCase> cases = {
      {"plain ASCII", "Intro", "Mario", TagEncoding::Ascii, "Intro"},
      {"UTF-8", "Caf\xC3\xA9", "", TagEncoding::Utf8, "Caf\xC3\xA9"},
      // also Windows-1252's "CafÃ©": UTF-8 comes first
      {"UTF-8 Japanese", "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA", "", TagEncoding::Utf8,
       "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA"},
      // also Windows-1252's "ƒ}ƒŠƒI"
      {"Shift_JIS kana", "\x83\x7D\x83\x8A\x83\x49", "Mario", TagEncoding::ShiftJis,
       "\xE3\x83\x9E\xE3\x83\xAA\xE3\x82\xAA"},
      {"Shift_JIS kanji side by side", "\x90\xB9\x8C\x95", "", TagEncoding::ShiftJis, "\xE8\x81\x96\xE5\x89\xA3"},
      {"Shift_JIS half-width kana, no Latin letter", "\xCF\xD8\xB5", "", TagEncoding::ShiftJis,
       "\xEF\xBE\x8F\xEF\xBE\x98\xEF\xBD\xB5"},
      {"Windows-1252", "Caf\xE9", "", TagEncoding::Windows1252, "Caf\xC3\xA9"},
      // valid Shift_JIS too, but one lone kanji is no Japanese
      {"Windows-1252 that Shift_JIS reads", "Cr\xE8me", "", TagEncoding::Windows1252, "Cr\xC3\xA8me"},
      // half-width kana beside Latin letters are accented capitals
      {"Windows-1252 capitals", "\xC4\xD6 Ost", "", TagEncoding::Windows1252, "\xC3\x84\xC3\x96 Ost"},
      // a lone half-width kana is the copyright sign, not a small katakana a
      {"Windows-1252 with one half-width byte", "\xA9 1995", "", TagEncoding::Windows1252, "\xC2\xA9 1995"},
      {"bytes that fit none", "ab\x81", "", TagEncoding::Unfit, "ab?"},
      {"one field decides with the others", "\x83\x7D\x83\x8A", "Caf\xE9", TagEncoding::Windows1252,
       "\xC6\x92}\xC6\x92\xC5\xA0"},
  };
  TagEncodings encodings;
  ASSERT_TRUE(encodings.Open("UTF-8"));
  for (const EncodingCase& c : cases) {
    SpcTag tag = MakeTag();
    SetText(tag.song, sizeof tag.song, c.song);
    SetText(tag.game, sizeof tag.game, c.game);
    EXPECT_EQ(encodings.Choose(tag), c.expected) << c.what;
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
  EXPECT_EQ(song.size(), 254u);
  for (std::size_t i = 0; i < song.size(); i += 2) EXPECT_EQ(song.substr(i, 2), "\xC3\xA9");
}

}  // namespace
