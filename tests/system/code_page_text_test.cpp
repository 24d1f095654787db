// A code page's characters as code points and back, and their letters' cases: both halves.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "system/code_page_text.h"

namespace {
using namespace quillory;

// Each case goes from bytes to code points and back to the same bytes, so a mapping wrong in one
// direction alone can't pass. The Shift_JIS case mixes one-byte and two-byte characters: nine
// bytes give five code points, the space being the single byte.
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
  // A failed ASSERT leaves the whole test, not just this round, so the cases after it aren't
  // tried.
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

// A character without a second case comes back as itself, not as zero or an error, as the digit
// and the kana show.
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

// Each thread converts with a converter of its own: many more threads than converters are
// kept for, alive at once and each converting in two code pages, still get every text right,
// and so does a thread that takes the place one that ended gave back.
TEST(CodePageText, ConvertsRightOnManyThreadsAtOnce) {
  auto sjis = OpenCodePageText("SHIFT_JIS");
  auto latin = OpenCodePageText("WINDOWS-1252");
  ASSERT_NE(sjis, nullptr);
  ASSERT_NE(latin, nullptr);
  constexpr int kThreads = 100;
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  auto convert = [&] {
    std::u32string points;
    std::string bytes;
    for (int round = 0; round < 20; ++round) {
      if (!sjis->Decode("\x83\x7D\x83\x8A\x83\x49", points) || points != U"\u30DE\u30EA\u30AA") ++wrong;
      if (!latin->Decode("Caf\xE9", points) || points != U"Caf\u00E9") ++wrong;
      if (!sjis->Encode(U"\uFF21", bytes) || bytes != "\x82\x60") ++wrong;
      if (sjis->Decode("\x83", points)) ++wrong;  // a failed text leaves the converter fit for the next
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      ++ready;
      while (ready < kThreads) std::this_thread::yield();  // every thread alive before any converts
      convert();
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::thread later(convert);
  later.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
