/*
 * Checks that a list of file names is split into lines and appended to the names already there,
 * and that a list that cannot be read gives a reason and no names.
 */
#include "cli/files_from.h"

#include <gtest/gtest.h>

namespace {

TEST(FilesFrom, OnePathALineAfterTheNamesBefore) {
  struct Case {
    std::string list;
    std::vector<std::string> names;
  };
  // Empty lines are skipped, spaces kept, and a CR goes only when it ends the line.
  const Case cases[] = {
      {"", {"first"}},
      {"a\nb", {"first", "a", "b"}},
      {"a\r\nb\r\n", {"first", "a", "b"}},
      {"\n\na b\n\n -c \n", {"first", "a b", " -c "}},
      {"x\ry\n", {"first", "x\ry"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names{"first"};
    SplitNameList(c.list, names);
    EXPECT_EQ(names, c.names) << c.list;
  }
}

TEST(FilesFrom, AListThatCannotBeReadIsAFailure) {
  std::vector<std::string> names;
  std::string reason;
  EXPECT_FALSE(ReadNameList("/nonexistent/list.txt", names, reason));
  EXPECT_EQ(reason, "No such file or directory");
  // Here the failure comes from reading, not opening.
  EXPECT_FALSE(ReadNameList("/", names, reason));  // a folder opens, but does not read
#ifndef _WIN32
  EXPECT_EQ(reason, "Is a directory");
#endif
  EXPECT_TRUE(names.empty());
}

}  // namespace
