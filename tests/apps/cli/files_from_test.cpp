/*
 * Checks how a list of paths, split by lines or by NUL bytes, becomes names, and which fault text
 * a bad list gives. The table tests send each list whole through ExpectRead, while others feed
 * NameListReader piece by piece or have ReadNameList open a path. Names read before a fault stay
 * in the output, so the refused cases check both.
 */
#include "apps/cli/input/files_from.h"

#include <gtest/gtest.h>

#include <climits>

namespace {
using namespace quillory;

using Names = std::vector<std::string>;

struct ListCase {
  std::string list;
  ListSeparator separator;
  Names names;        // behind "first"
  std::string fault;  // empty: read whole
};

// The names start with "first", so a reader that cleared or overwrote earlier entries would fail
// here. A refused list is held to the names ahead of its fault.
void ExpectRead(const ListCase& c, std::string_view list) {
  Names names{"first"};
  std::string fault;
  EXPECT_EQ(SplitNameList(list, c.separator, names, fault), c.fault.empty());
  EXPECT_EQ(fault, c.fault);
  Names expected{"first"};
  expected.insert(expected.end(), c.names.begin(), c.names.end());
  EXPECT_EQ(names, expected);
}

TEST(FilesFrom, PathsOfLinesOrNulSeparatedAfterTheNamesBefore) {
  using std::string_literals::operator""s;
  // The s suffix keeps the bytes after an embedded NUL; a plain literal would end at the first
  // one.
  const ListCase cases[] = {
      {"", ListSeparator::Line, {}, ""},
      {"a\nb", ListSeparator::Line, {"a", "b"}, ""},
      {"a\r\nb\r\n", ListSeparator::Line, {"a", "b"}, ""},
      {"\n\na b\n\n -c \n", ListSeparator::Line, {"a b", " -c "}, ""},
      {"x\ry\n", ListSeparator::Line, {"x\ry"}, ""},
      // A NUL would cut the path short: the line is refused, not read in part.
      {"a.spc\0b.spc\0"s, ListSeparator::Line, {}, "line 1 holds a NUL byte (--null reads a NUL-separated list)"},
      {"a\n\nb\0c\n"s, ListSeparator::Line, {"a"}, "line 3 holds a NUL byte (--null reads a NUL-separated list)"},
      {"a.spc\0b.spc\0"s, ListSeparator::Nul, {"a.spc", "b.spc"}, ""},
      {"new\nline\0 cr\r\0last"s, ListSeparator::Nul, {"new\nline", " cr\r", "last"}, ""},
      {"a\0\0b\0"s, ListSeparator::Nul, {"a"}, "path 2 is empty"},
      {"\0\0\0"s, ListSeparator::Nul, {}, "path 1 is empty"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.list));
    ExpectRead(c, c.list);
  }
}

// However a list is cut into pieces, it reads the same.
TEST(FilesFrom, ReadsTheSameInAnyPieces) {
  using std::string_literals::operator""s;
  const std::string list = "first.spc\r\nsecond one.spc\n\nthird\0x"s;
  // Cuts at 0 and at the full size make one piece empty; a cut at 10 parts the "\r" from its "\n".
  for (size_t cut = 0; cut <= list.size(); ++cut) {
    Names names;
    NameListReader reader(ListSeparator::Line, names);
    bool read = reader.Add(std::string_view(list).substr(0, cut)) &&
                reader.Add(std::string_view(list).substr(cut)) && reader.Finish();
    EXPECT_FALSE(read) << cut;
    EXPECT_EQ(reader.Fault(), "line 4 holds a NUL byte (--null reads a NUL-separated list)") << cut;
    EXPECT_EQ(names, (Names{"first.spc", "second one.spc"})) << cut;
  }
}

TEST(FilesFrom, APathLongerThanThePathLimitIsRefused) {
#ifdef PATH_MAX
  // PATH_MAX counts the terminating NUL, so a path has one byte less.
  const size_t longest = PATH_MAX - 1;
#else
  const size_t longest = 4095;
#endif
  const std::string limit = " is longer than a path can be (" + std::to_string(longest) + " bytes)";
  const std::string fits(longest, 'p');
  // The "\r" of a line ending does not count towards the limit: fits + "\r\n" is read, one more
  // "p" is refused.
  const ListCase cases[] = {
      {fits + "\r\n" + fits, ListSeparator::Line, {fits, fits}, ""},
      {"a\n" + fits + "p\n", ListSeparator::Line, {"a"}, "line 2" + limit},
      {fits + "p", ListSeparator::Line, {}, "line 1" + limit},
      {fits + "p\r\n", ListSeparator::Line, {}, "line 1" + limit},
      {fits + '\0' + fits + "p" + '\0', ListSeparator::Nul, {fits}, "path 2" + limit},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.fault);
    ExpectRead(c, c.list);
  }
  // An endless line is refused once it is too long, not once it ends.
  Names names;
  NameListReader reader(ListSeparator::Line, names);
  const std::string piece(1000, 'x');
  // Counts only accepted pieces; the cap of 1000 ends the loop if none is refused. With a limit of
  // 4095, four pieces (4000 bytes) may pass, but a fifth may not.
  int pieces = 0;
  while (reader.Add(piece) && pieces < 1000) ++pieces;
  EXPECT_LE(pieces * piece.size(), longest + 1);
}

TEST(FilesFrom, AListThatCannotBeReadIsAFailure) {
  std::vector<std::string> names;
  std::string reason;
  EXPECT_FALSE(ReadNameList("/nonexistent/list.txt", ListSeparator::Line, names, reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_FALSE(ReadNameList("/", ListSeparator::Line, names, reason));  // a folder opens, but does not read
#ifndef _WIN32
  EXPECT_EQ(reason, "Is a directory");
#endif
  EXPECT_TRUE(names.empty());
}

}  // namespace
