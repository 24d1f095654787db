// A code page's characters as code points and back, and their letters' cases: both halves.
#include <gtest/gtest.h>

#include "system/code_page_text.h"

namespace {
using namespace quillory;

TEST(CodePageText, DecodesAndEncodesExactlyOrNotAtAll) {
  struct Case {
    const char* codePage;
    std::string bytes;
    std::u32string points;
  };
  const Case cases[] = {
      {"WINDOWS-1252", "Caf\xE9 \x80", U"Caf\u00E9 \u20AC"},
      {"SHIFT_JIS", "\x83\x7D\x83\x8A\x83\x49 \x82\x60", U"\u30DE\u30EA\u30AA \uFF21"},
      {"UTF-8", "\xC3\x84rger", U"\u00C4rger"},
  };
  for (const Case& c : cases) {
    auto text = OpenCodePageText(c.codePage);
    ASSERT_NE(text, nullptr) << c.codePage;
    std::u32string points;
    ASSERT_TRUE(text->Decode(c.bytes, points)) << c.codePage;
    EXPECT_EQ(points, c.points) << c.codePage;
    std::string bytes;
    ASSERT_TRUE(text->Encode(points, bytes)) << c.codePage;
    EXPECT_EQ(bytes, c.bytes) << c.codePage;
  }
  auto sjis = OpenCodePageText("SHIFT_JIS");
  std::u32string points;
  EXPECT_FALSE(sjis->Decode("\x83", points));  // a first byte alone
  std::string bytes;
  EXPECT_FALSE(OpenCodePageText("WINDOWS-1252")->Encode(U"\u039C", bytes));  // no Greek
  EXPECT_EQ(OpenCodePageText("NO-SUCH-CODE-PAGE"), nullptr);
}

TEST(CodePageText, KnowsTheCasesOfLettersBeyondAscii) {
  EXPECT_EQ(UpperCaseOf(U'a'), U'A');
  EXPECT_EQ(UpperCaseOf(U'\u00E9'), U'\u00C9');
  EXPECT_EQ(LowerCaseOf(U'\uFF21'), U'\uFF41');  // full-width A
  EXPECT_EQ(UpperCaseOf(U'\u30DE'), U'\u30DE');  // kana have no case
  EXPECT_EQ(UpperCaseOf(U'1'), U'1');
  EXPECT_TRUE(IsLetterOrDigit(U'\u00E4'));
  EXPECT_TRUE(IsLetterOrDigit(U'7'));
  EXPECT_FALSE(IsLetterOrDigit(U'-'));
  EXPECT_FALSE(IsLetterOrDigit(U' '));
}

}  // namespace
