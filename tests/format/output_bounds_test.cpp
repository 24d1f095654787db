/*
 * Runs `FormatNewName` over many sizes and formats to see that it writes inside its buffer and
 * ends what it writes with a NUL. The buffer lies between two guard strips that are compared after
 * each call, so a write just before or after it shows. The names themselves are not compared
 * there. The last test takes the one size whose absolute value needs its own care, and does check
 * the text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "format_test_util.h"

namespace {
using namespace quillory;

constexpr size_t kGuard = 32;
constexpr char kGuardByte = '\x5A';
// Differs from the guard byte, so a one-byte buffer that was written to can be told from one left
// alone.
constexpr char kFill = '\x11';

SpcTag FullTag() {
  SpcTag tag = MakeTag();
  SetText(tag.song, sizeof tag.song, std::string(255, 's'));
  SetText(tag.game, sizeof tag.game, "Gamer");
  SetText(tag.dateText, sizeof tag.dateText, "Oct 2007");
  tag.ostDisc = 1;
  tag.ostTrack = Track(12, 'a');
  tag.fileTrackNumber = 99;
  tag.fileTrackLetter = 'z';
  tag.copyrightYear = 1995;
  tag.emulator = 5;
  return tag;
}

// Every size from -300 to 300, into a buffer of exactly abs(size) bytes between guards.
TEST(OutputBounds, GuardsStayIntact) {
  const std::string formats[] = {
      kDefaultFormat,
      "%2",
      "%2=99999%3>99999%0%1",
      "%0%1%0%1",
      "%2>300%2<300%2=" + std::string(30, '9'),
      "%4%5%7",  // nothing found: the current name, padded for negative sizes
      "%B%6%C%F%9 text %%%",
      "%2[%3[%3 - |]%2=40|none]%B[%B|%B=20]",
      "%2[abc%3[x",
  };
  // The nearly empty record leads to missing fields and the current name, the full one to long
  // output that has to be cut.
  const SpcTag tags[] = {MakeTag(), FullTag()};
  for (const SpcTag& tag : tags) {
    for (const std::string& format : formats) {
      for (int32_t size = -300; size <= 300; ++size) {
        SCOPED_TRACE(format + " / " + std::to_string(size));
        const size_t room = static_cast<size_t>(size < 0 ? -size : size);
        // For size -300 this is 32 + 300 + 32 = 364 bytes, with the output starting at index 32.
        std::vector<char> buffer(room + 2 * kGuard, kGuardByte);
        char* out = buffer.data() + kGuard;
        std::memset(out, kFill, room);
        const FormatResult result = FormatNewName(tag, out, format.c_str(), size);
        for (size_t i = 0; i < kGuard; ++i) {
          ASSERT_EQ(buffer[i], kGuardByte);
          ASSERT_EQ(out[room + i], kGuardByte);
        }
        if (room <= 1) {
          ASSERT_EQ(result, FormatNoRoom);
          // At room 0, `out[0]` already belongs to the rear guard, so the fill is compared for one
          // byte only.
          ASSERT_TRUE(room == 0 || out[0] == kFill);
        } else {
          ASSERT_NE(std::memchr(out, '\0', room), nullptr);
        }
      }
    }
  }
}

// The room of abs(INT32_MIN) bytes does not fit a positive 32-bit count.
TEST(OutputBounds, SmallestSize) {
  const size_t room = size_t{1} << 31;
  if (sizeof(void*) < 8) GTEST_SKIP() << "no room for a 2 GiB buffer";
  char* out = static_cast<char*>(std::malloc(room));
  if (out == nullptr) GTEST_SKIP() << "no 2 GiB buffer";
  SpcTag tag = MakeTag();
  SetText(tag.song, sizeof tag.song, "Intro");
  // The first width is above 32 bits and must not wrap to a small one, so the song stays whole.
  // The minimum of 3 leaves the longer file name as it is, and "=9" pads "Intro" with four spaces.
  EXPECT_EQ(FormatNewName(tag, out, "%2<5000000000 %1>3 %2=9|", INT32_MIN), FormatOk);
  EXPECT_STREQ(out, "Intro track01.spc Intro    |");
  std::free(out);
}

}  // namespace
