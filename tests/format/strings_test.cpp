/*
 * Checks three string helpers by the bytes they leave and the exact pointer they return. The
 * copying helpers return the address of the terminating NUL, which lets calls be chained.
 */
#include "format/strings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
using namespace quillory;

struct CopyBoundedRow {
  std::string src;
  // The magnitude is the room in bytes, NUL included; a negative count also pads with spaces. With
  // -8, "Intro" gets two spaces before the NUL.
  int32_t count;
  std::string expected;
};

TEST(CopyBounded, CutsPadsAndTerminates) {
  const CopyBoundedRow rows[] = {
      {"Intro", 6, "Intro"},
      {"Intro-Song", 6, "Intro"},
      {"Intro", -8, "Intro  "},
      {"Intro-Song", -8, "Intro-S"},
      {"Intro", 1, ""},
      {"Intro", -1, ""},
      {"", -4, "   "},
      {std::string(300, 'p'), 256, std::string(255, 'p')},
  };
  for (const CopyBoundedRow& row : rows) {
    SCOPED_TRACE(row.src.substr(0, 12) + " / " + std::to_string(row.count));
    const size_t room = static_cast<size_t>(row.count < 0 ? -row.count : row.count);
    // Four guard bytes follow the allowed room, so an overrun replaces a '#'.
    std::string dst(room + 4, '#');
    char* end = CopyBounded(dst.data(), row.src.c_str(), row.count);
    EXPECT_EQ(std::string(dst.c_str()), row.expected);
    EXPECT_EQ(end, dst.data() + row.expected.size());
    EXPECT_EQ(dst.substr(room), "####");  // nothing beyond abs(count) bytes
  }
}

TEST(CopyBounded, ZeroCountWritesNothing) {
  char dst[4] = {'#', '#', '#', '#'};
  EXPECT_EQ(CopyBounded(dst, "Intro", 0), dst);
  EXPECT_EQ(std::string(dst, 4), "####");
}

TEST(AfterLastChar, FindsTheNamePart) {
  const char* path = "a/b/c.spc";
  EXPECT_STREQ(AfterLastChar(path, '/'), "c.spc");
  EXPECT_EQ(AfterLastChar("plain", '/'), std::string("plain"));
  const char* dir = "a/b/";
  // A trailing separator yields the empty string at the NUL, index 4, not null.
  EXPECT_EQ(AfterLastChar(dir, '/'), dir + 4);
  char text[] = "x\\y";
  EXPECT_EQ(AfterLastChar(text, '\\'), text + 2);
}

TEST(CopyString, ReturnsTheCopiedNul) {
  char dst[16];
  char* end = CopyString(dst, "abc");
  // Writing from the returned NUL appends, so end lands at 3 + 2.
  end = CopyString(end, "de");
  EXPECT_STREQ(dst, "abcde");
  EXPECT_EQ(end, dst + 5);
}

}  // namespace
