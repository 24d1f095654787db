// Windows' half of names: the wide form every file call is given, exact conversions, the
// code-page codec of the command line and the split of full names by characters.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "system/path.h"
#include "system/win32/code_page_codec.h"
#include "system/win32/system_names.h"

namespace {
using namespace quillory;

// A narrow name and the wide form expected for file calls.
struct SystemNameCase {
  const char* name;
  const wchar_t* system;
};

TEST(SystemNameTest, GivesAFullNameItsLongFormResolved) {
  // Behind "\\?\" Windows takes a name literally. That keeps the final dot of "dup.spc.", which it
  // would otherwise strip, but it also means ".", ".." and doubled separators must be resolved
  // before the prefix goes on. ".." stops at the root of the drive or share. A bare share, a name
  // already prefixed, a relative name and an empty one pass unchanged.
  const SystemNameCase cases[] = {
      {"C:\\M\\dup.spc.", L"\\\\?\\C:\\M\\dup.spc."},
      {"C:\\M\\dup.spc ", L"\\\\?\\C:\\M\\dup.spc "},
      {"C:\\M\\fold.\\in.spc", L"\\\\?\\C:\\M\\fold.\\in.spc"},
      {"C:\\M\\.\\x\\..\\a.spc", L"\\\\?\\C:\\M\\a.spc"},
      {"C:\\..\\..\\a.spc", L"\\\\?\\C:\\a.spc"},
      {"C:\\M\\\\a.spc", L"\\\\?\\C:\\M\\a.spc"},
      {"C:\\M\\", L"\\\\?\\C:\\M\\"},
      {"C:\\", L"\\\\?\\C:\\"},
      {"C:\\M\\COM1.spc", L"\\\\?\\C:\\M\\COM1.spc"},
      {"\\\\srv\\share\\M\\a.spc", L"\\\\?\\UNC\\srv\\share\\M\\a.spc"},
      {"\\\\srv\\share\\..\\..\\a.spc", L"\\\\?\\UNC\\srv\\share\\a.spc"},
      {"\\\\srv\\share", L"\\\\srv\\share"},
      {"\\\\?\\C:\\M\\a.spc.", L"\\\\?\\C:\\M\\a.spc."},
      {"\\\\.\\pipe\\x", L"\\\\.\\pipe\\x"},
      {"a.spc", L"a.spc"},
      {"", L""},
  };
  for (const SystemNameCase& c : cases) EXPECT_EQ(SystemName(c.name), c.system) << c.name;
  // Besides the device prefixes, a relative "NUL.spc" counts: it gets no long form, so Windows
  // would still read it as the device.
  for (const char* device : {"\\\\.\\C:", "\\\\.\\pipe\\x", "\\\\?\\GLOBALROOT\\Device\\Null", "\\??\\C:\\a.spc",
                             "NUL.spc", "\\\\.\\COM1"}) {
    EXPECT_TRUE(NamesADevice(device)) << device;
  }
  // The same file names below a drive or share are ordinary files, because their long form is
  // taken literally.
  for (const char* file : {"C:\\M\\NUL.spc", "\\\\?\\C:\\M\\a.spc", "\\\\srv\\share\\COM1.spc", "C:\\M\\a.spc"}) {
    EXPECT_FALSE(NamesADevice(file)) << file;
  }
  // A final dot does no harm on a full name, whose long form keeps it. A bare "COM1.spc" would
  // reach the port instead.
  EXPECT_TRUE(IsHandledAsItself("C:\\M\\a.spc."));
  EXPECT_FALSE(IsHandledAsItself("\\\\.\\COM1"));
  EXPECT_FALSE(IsHandledAsItself("COM1.spc"));
}

// The ANSI calls' own conversion gives a look-alike: '＼' (U+FF3C) as '\', 'ａ' as 'a'.
TEST(NarrowNameTest, RefusesEveryCharacterWithoutAnExactForm) {
  if (GetACP() != 1252) GTEST_SKIP() << "the names are chosen for code page 1252, not " << GetACP();
  std::string narrow;
  // The first three have look-alikes in code page 1252 ('\', 'a' and 'A'), the last has none. All
  // must fail, since a look-alike would name another file, or even another folder in the case of
  // '\'.
  for (const wchar_t* wide : {L"x\uFF3Cy.spc", L"\uFF41.spc", L"\u0100b.spc", L"\u65E5.spc"}) {
    EXPECT_FALSE(NarrowName(wide, narrow)) << narrow;
  }
  // 'é' and '€' have exact bytes in 1252, 0xE9 and 0x80, and the way back must give the same
  // characters.
  EXPECT_TRUE(NarrowName(L"caf\u00E9 \u20AC.spc", narrow));
  EXPECT_EQ(narrow, "caf\xE9 \x80.spc");
  std::wstring wide;
  EXPECT_TRUE(WidenName("caf\xE9.spc", wide));
  EXPECT_EQ(wide, L"caf\u00E9.spc");
}

// The command line's engine text in a named code page, beside UTF-16 as Windows has it.
// Superscript digits make devices' names too, in the dialog's code page as in UTF-8.
TEST(DeviceFileNameTest, TellsTheSuperscriptPortsInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the names are chosen for code page 1252, not " << GetACP();
  // In code page 1252 the bytes 0xB9, 0xB2 and 0xB3 are the superscripts ¹, ² and ³, one byte each
  // where UTF-8 has two.
  for (const char* name : {"COM\xB9.spc", "lpt\xB2", "COM\xB3 .spc", "COM1.spc"}) EXPECT_TRUE(IsDeviceFileName(name)) << name;
  // 0xBC is '¼', no port digit. Two superscripts or none make no port either.
  for (const char* name : {"COM\xBC.spc", "COM\xB9\xB9.spc", "COM.spc"}) EXPECT_FALSE(IsDeviceFileName(name)) << name;
}

TEST(WindowsCodePageCodecTest, TakesTheNamesTheLinuxCodecTakes) {
  // Read below only after an open that returned null, where it tells why.
  CodePageRefusal refusal;
  for (const char* name : {"WINDOWS-1252", "windows-1251", "CP1252", "SHIFT_JIS", "CP932", "ISO-8859-1",
                           "KOI8-R", "UTF-8", "GBK", "BIG5"}) {
    EXPECT_NE(OpenCodePageCodec(name, &refusal), nullptr) << name;
  }
  EXPECT_EQ(OpenCodePageCodec("NO-SUCH-PAGE", &refusal), nullptr);
  EXPECT_EQ(refusal, CodePageRefusal::Unknown);
  // The pages refused from here on are known ones, hence Unsafe and not Unknown: their bytes for
  // plain ASCII text are not ASCII's own, or, as in UTF-7, ASCII bytes also stand for other
  // characters.
  EXPECT_EQ(OpenCodePageCodec("UTF-16", &refusal), nullptr);
  EXPECT_EQ(refusal, CodePageRefusal::Unsafe);
  EXPECT_EQ(OpenCodePageCodec("UTF-7", &refusal), nullptr);
  EXPECT_EQ(refusal, CodePageRefusal::Unsafe);
  EXPECT_EQ(OpenCodePageCodec("CP037", &refusal), nullptr) << "EBCDIC changes ASCII names";
  EXPECT_EQ(refusal, CodePageRefusal::Unsafe);
}

TEST(WindowsCodePageCodecTest, ConvertsThroughUtf16WithoutLookAlikes) {
  CodePageRefusal refusal;
  auto codec = OpenCodePageCodec(kDefaultCodePage, &refusal);
  ASSERT_NE(codec, nullptr);
  std::string utf8;
  // NarrowName writes the ANSI code page, so this text is UTF-8 only on a system whose code page
  // that is. The exact bytes are therefore compared on 1252 alone.
  ASSERT_TRUE(NarrowName(L"Cr\u00E8me br\u00FBl\u00E9e \u20AC", utf8));
  if (GetACP() == 1252) {
    // The literal is split after \xE9 because a hex escape takes every hex digit that follows, and
    // 'e' is one.
    EXPECT_EQ(codec->ToEngine(utf8), "Cr\xE8me br\xFBl\xE9" "e \x80");
    EXPECT_EQ(codec->ToFileSystem("Cr\xE8me br\xFBl\xE9" "e \x80"), utf8);
    EXPECT_EQ(codec->ToEngine("\xEF\xBD\x81"), "\xEF\xBD\x81") << "this name is ANSI, not UTF-8";
  }
  // These five bytes have no character in Windows-1252, while 0x80, checked after them, is '€'.
  for (int byte : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    char text[2] = {static_cast<char>(byte), 0};
    EXPECT_FALSE(codec->IsNameCharacter(text, 1)) << byte;
  }
  EXPECT_TRUE(codec->IsNameCharacter("\x80", 1));
  auto shiftJis = OpenCodePageCodec("SHIFT_JIS", &refusal);
  ASSERT_NE(shiftJis, nullptr);
  // 0x83 0x5C is the single character 'ソ'. Taken byte by byte, its second half would pass for a
  // '\'.
  EXPECT_EQ(shiftJis->CharacterLength("\x83\x5C"), 2u);
  EXPECT_TRUE(shiftJis->IsNameCharacter("\x83", 1)) << "a byte alone tells nothing in code page 932";
}

// The load's workers share one codec: names converted on several threads at once come out
// as on one, double-byte characters and characters the code page lacks included.
TEST(WindowsCodePageCodecTest, ConvertsTheSameOnSeveralThreadsAtOnce) {
  for (const char* name : {kDefaultCodePage, "SHIFT_JIS"}) {
    CodePageRefusal refusal;
    auto codec = OpenCodePageCodec(name, &refusal);
    ASSERT_NE(codec, nullptr) << name;
    EXPECT_TRUE(codec->ConvertsOnAnyThread()) << name;
    const std::vector<std::string> names{"plain.spc", "\xE6\x97\xA5\xE6\x9C\xAC.spc", "caf\xC3\xA9", "\xF0\x9F\x8E\xB5"};
    // The second text ends in a lead byte with nothing behind it. In the third, 0x81 and 'b' form
    // one Shift_JIS character but two in the default code page.
    const std::vector<std::string> texts{"\x93\xFA\x96\x7B", "a\x93", "a\x81" "b", "Cr\xE8me"};
    // Filled on this thread before the others start: first the results for the names, then those
    // for the texts. The result for texts[0] is thus expected[4], behind the four names.
    std::vector<std::string> expected;
    for (const std::string& text : names) expected.push_back(codec->ToEngine(text));
    for (const std::string& text : texts) expected.push_back(codec->ToFileSystem(text));
    // The threads only count differences, and the check is made once they are done. With 8
    // threads, 200 rounds and 8 conversions a round, each codec is called 12800 times.
    std::atomic<int> differing{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&] {
        for (int round = 0; round < 200; ++round) {
          for (std::size_t i = 0; i < names.size(); ++i) differing += codec->ToEngine(names[i]) != expected[i];
          for (std::size_t i = 0; i < texts.size(); ++i) {
            differing += codec->ToFileSystem(texts[i]) != expected[names.size() + i];
          }
        }
      });
    }
    // The threads hold references to the codec and the vectors of this pass, so they must end
    // before the pass does, and before the count is read.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(differing, 0) << name;
  }
}

// The engine's code page decides where a full name's file name begins: '\' may be the
// second byte of a character there.
TEST(AfterLastSeparatorTest, WalksTheEngineCodePagesCharacters) {
  const char path[] = "C:\\M\\\x83\x5C.spc";
  // In 932 the last two bytes before ".spc" are one character, so the last separator is the one
  // behind "M". In 1252 the 0x5C is itself a separator and only ".spc" is left.
  UseEngineCodePage(932);
  EXPECT_STREQ(AfterLastSeparator(path), "\x83\x5C.spc");
  UseEngineCodePage(1252);
  EXPECT_STREQ(AfterLastSeparator(path), ".spc");
  // The setting outlives the call, so it is put back for the tests that run later in the same
  // process.
  UseEngineCodePage(CP_ACP);
}

}  // namespace
