#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <ostream>
#include <string>

#include "system/code_page_text.h"
#include "system/posix/code_page_codec.h"
#include "system/utf8.h"

namespace {
using namespace quillory;

bool IsUnmappedIn1252(int byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

TEST(CodePageCodecTest, RoundTripsWindows1252) {
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  ASSERT_NE(codec, nullptr);
  std::string all;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (!IsUnmappedIn1252(byte)) all += static_cast<char>(byte);
  }
  std::string utf8 = codec->ToFileSystem(all);
  EXPECT_EQ(codec->ToEngine(utf8), all);
  EXPECT_EQ(codec->ToFileSystem("Caf\xE9 \x80 \xA9"), "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA9");
}

// A byte the code page leaves undefined, or gives a control, is no character of a name;
// every defined one is, and so is every character of two bytes.
TEST(CodePageCodecTest, TellsTheBytesThatStandForNoCharacter) {
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  ASSERT_NE(codec, nullptr);
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char text[2] = {static_cast<char>(byte), 0};
    EXPECT_EQ(codec->IsNameCharacter(text, 1), !IsUnmappedIn1252(byte)) << byte;
  }
  auto latin1 = OpenCodePageCodec("ISO-8859-1");
  ASSERT_NE(latin1, nullptr);
  EXPECT_FALSE(latin1->IsNameCharacter("\x85", 1)) << "a control";
  EXPECT_TRUE(latin1->IsNameCharacter("\xE9", 1));
  auto shiftJis = OpenCodePageCodec("SHIFT_JIS");
  ASSERT_NE(shiftJis, nullptr);
  EXPECT_TRUE(shiftJis->IsNameCharacter("\x83\x5C", 2));
  // In a code page of longer characters a byte alone tells nothing: each stays.
  EXPECT_TRUE(shiftJis->IsNameCharacter("\x83", 1));
  auto utf8 = OpenCodePageCodec("UTF-8");
  ASSERT_NE(utf8, nullptr);
  EXPECT_TRUE(utf8->IsNameCharacter("\xE3", 1));
  EXPECT_TRUE(utf8->IsNameCharacter("\x83", 1));
}

TEST(CodePageCodecTest, ConvertsNamesLongerThanOneBuffer) {
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  ASSERT_NE(codec, nullptr);
  std::string engine(2000, '\xE9');
  std::string utf8 = codec->ToFileSystem(engine);
  EXPECT_EQ(utf8.size(), 4000u);
  EXPECT_EQ(codec->ToEngine(utf8 + "\xE6\x97\xA5"), engine + "?");
}

struct ToEngineCase {
  const char* what;
  std::string utf8;
  std::string engine;
  friend void PrintTo(const ToEngineCase& c, std::ostream* os) { *os << c.what; }
};

class ToEngineTest : public ::testing::TestWithParam<ToEngineCase> {};

TEST_P(ToEngineTest, MakesWhatTheCodePageCannotHoldAQuestionMark) {
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  ASSERT_NE(codec, nullptr);
  EXPECT_EQ(codec->ToEngine(GetParam().utf8), GetParam().engine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToEngineTest,
    ::testing::Values(
        ToEngineCase{"OutsideTheCodePage", "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9", "?? \xE9"},
        ToEngineCase{"FourByteCharacter", "a\xF0\x9F\x8E\xB5" "b", "a?b"},
        ToEngineCase{"StrayByte", "a\xFF" "b", "a?b"},
        ToEngineCase{"LoneContinuation", "a\x80" "b", "a?b"},
        ToEngineCase{"CutAtTheEnd", "ab\xC3", "ab?"},
        ToEngineCase{"Overlong", "\xC0\xAF", "??"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CodePageCodecTest, ShowsAByteWithoutMappingAsTheReplacementCharacter) {
  auto codec = OpenCodePageCodec(kDefaultCodePage);
  ASSERT_NE(codec, nullptr);
  EXPECT_EQ(codec->ToFileSystem("a\x81" "b"), "a\xEF\xBF\xBD" "b");
}

TEST(CodePageCodecTest, ConvertsShiftJis) {
  for (const char* name : {"SHIFT_JIS", "CP932"}) {
    auto codec = OpenCodePageCodec(name);
    ASSERT_NE(codec, nullptr) << name;
    EXPECT_EQ(codec->ToEngine("\xE6\x97\xA5\xE6\x9C\xAC.spc"), "\x93\xFA\x96\x7B.spc") << name;
    EXPECT_EQ(codec->ToFileSystem("\x93\xFA\x96\x7B"), "\xE6\x97\xA5\xE6\x9C\xAC") << name;
    EXPECT_EQ(codec->ToEngine("\xC3\xA9"), "?") << name;
    EXPECT_EQ(codec->ToFileSystem("a\x93"), "a\xEF\xBF\xBD") << name;  // lead byte alone
  }
}

// A codec for another thread converts as its first, double-byte characters and what the
// code page cannot hold included, and keeps no state of the first's.
TEST(CodePageCodecTest, ACodecForAnotherThreadConvertsTheSame) {
  for (const char* name : {kDefaultCodePage, "SHIFT_JIS"}) {
    auto codec = OpenCodePageCodec(name);
    ASSERT_NE(codec, nullptr) << name;
    EXPECT_FALSE(codec->ConvertsOnAnyThread()) << name;
    auto other = codec->NewForThread();
    ASSERT_NE(other, nullptr) << name;
    EXPECT_NE(other.get(), codec.get());
    for (const std::string text : {"plain.spc", "\xE6\x97\xA5\xE6\x9C\xAC.spc", "caf\xC3\xA9", "ab\xC3"}) {
      EXPECT_EQ(other->ToEngine(text), codec->ToEngine(text)) << name << " " << text;
    }
    for (const std::string text : {"a\x93", "\x93\xFA\x96\x7B", "a\x81" "b"}) {
      EXPECT_EQ(other->ToFileSystem(text), codec->ToFileSystem(text)) << name << " " << text;
    }
    for (const char* text : {"\x93\xFA", "a", "\x81\x5C"}) {
      EXPECT_EQ(other->CharacterLength(text), codec->CharacterLength(text)) << name << " " << text;
    }
    for (const char* text : {"\x81", "\x90", "a", "\xE9"}) {  // 0x81 and 0x90 stand for nothing in Windows-1252
      EXPECT_EQ(other->IsNameCharacter(text, 1), codec->IsNameCharacter(text, 1)) << name << " " << text;
    }
  }
  SameNameCodec same;
  EXPECT_TRUE(same.ConvertsOnAnyThread());
}

// What iconv itself makes of `text`, or nothing where it cannot convert it.
std::optional<std::string> ByIconv(const char* to, const char* from, const std::string& text) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();
  char buffer[64];
  char* out = buffer;
  std::size_t outLeft = sizeof buffer;
  bool failed = iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1);
  iconv_close(handle);
  if (failed) return std::nullopt;
  return std::string(buffer, out - buffer);
}

// A tag's ASCII text skips iconv only in a code page where ASCII stands for itself: never in
// Shift_JIS as iconv has it, nor in one with a shift state, whose ASCII means otherwise.
TEST(CodePageCodecTest, TagTextsInAsciiDecodeAsIconvSays) {
  const std::string texts[] = {"plain", "C:\\music~1", "a+AGE-b", "+-", "~~x", "~{<:~}", "\x1B$B$\"\x1B(B", "\x0E" "ab\x0F"};
  for (const char* name : {"WINDOWS-1252", "CP932", "SHIFT_JIS", "UTF-8", "UTF-7", "HZ-GB-2312", "ISO-2022-JP"}) {
    auto text = OpenCodePageText(name);
    if (text == nullptr) continue;  // not in this C library's set
    for (const std::string& bytes : texts) {
      std::u32string points;
      std::string decoded;
      if (text->Decode(bytes, points)) {
        for (char32_t point : points) AppendUtf8(point, decoded);
      }
      std::optional<std::string> expected = ByIconv("UTF-8", name, bytes);
      EXPECT_EQ(decoded, expected.value_or("")) << name << " " << bytes;
    }
  }
}

// Plain ASCII may skip iconv only in a direction that keeps every ASCII byte: Shift_JIS
// reads 0x5C as the yen sign and 0x7E as the overline.
TEST(CodePageCodecTest, EveryAsciiByteConvertsAsIconvSays) {
  for (const char* name : {kDefaultCodePage, "SHIFT_JIS", "CP932"}) {
    auto codec = OpenCodePageCodec(name);
    ASSERT_NE(codec, nullptr) << name;
    for (int byte = 1; byte < 0x80; ++byte) {
      const std::string text = std::string("a") + static_cast<char>(byte) + "z.spc";
      EXPECT_EQ(codec->ToFileSystem(text), ByIconv("UTF-8", name, text).value_or("a\xEF\xBF\xBDz.spc"))
          << name << " byte " << byte;
      EXPECT_EQ(codec->ToEngine(text), ByIconv(name, "UTF-8", text).value_or("a?z.spc"))
          << name << " byte " << byte;
    }
  }
  auto shiftJis = OpenCodePageCodec("SHIFT_JIS");
  ASSERT_NE(shiftJis, nullptr);
  EXPECT_EQ(shiftJis->ToFileSystem("a\\b~c.spc"), "a\xC2\xA5" "b\xE2\x80\xBE" "c.spc");
}

TEST(CodePageCodecTest, RefusesWhatIsNoUsableCodePage) {
  for (const char* name : {"NO-SUCH-CODE-PAGE", "", "ASCII//TRANSLIT", "WINDOWS-1252//IGNORE"}) {
    CodePageRefusal refusal = CodePageRefusal::None;
    EXPECT_EQ(OpenCodePageCodec(name, &refusal), nullptr) << name;
    EXPECT_EQ(refusal, CodePageRefusal::Unknown) << name;
  }
  EXPECT_EQ(OpenCodePageCodec(nullptr), nullptr);
}

// A code page is only as safe as its least harmless byte: the replacement of unsafe
// characters sees the code page's bytes, the file system sees what they convert to.
TEST(CodePageCodecTest, RefusesCodePagesWhoseBytesAreNotWhatTheySeem) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"ISIRI-3342", false},   // 0xAF is '/', 0x80 is NUL
      {"UTF-7-IMAP", false},   // '&' shifts into base64
      {"UTF-7", false},        // '+' likewise
      {"ISO-2022-JP", false},  // ESC sequences switch character sets
      {"ISO-2022-KR", false},  // SO and SI
      {"ARMSCII-8", false},    // 0xA4 is ')'
      {"EBCDIC-US", false},    // no ASCII byte is itself
      {"UTF-16", false},
      {"UTF-32", false},
      {"WINDOWS-1252", true},
      {"WINDOWS-1255", true},
      {"ISO-8859-1", true},
      {"KOI8-R", true},
      {"SHIFT_JIS", true},  // its yen sign for 0x5C is no ASCII
      {"CP932", true},
      {"EUC-JP", true},
      {"GBK", true},
      {"GB18030", true},
      {"BIG5", true},
      {"UTF-8", true},
  };
  for (const Case& c : cases) {
    CodePageRefusal refusal = CodePageRefusal::Unknown;
    bool opened = OpenCodePageCodec(c.name, &refusal) != nullptr;
    EXPECT_EQ(opened, c.safe) << c.name;
    EXPECT_EQ(refusal, c.safe ? CodePageRefusal::None : CodePageRefusal::Unsafe) << c.name;
  }
}

}  // namespace
