/*
 * Runs a table of command lines through SplitCommandWords and compares both outcomes exactly: the
 * words a line yields, or the reason it is refused. A row's error field does double duty, since an
 * empty one marks a line that must be split and so also decides the expected return value.
 */
#include "system/command_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using namespace quillory;

struct WordsCase {
  std::string line;
  std::vector<std::string> words;  // when split
  std::string error;               // when refused
};

// An editor's command line is split as a shell splits it, and run without one: what only
// a shell would do is refused, never passed on as words.
TEST(CommandWords, SplitAsAShellSplitsWithoutExpanding) {
  // Past the C++ escapes, the row ending in \c shows that inside double quotes a backslash is
  // dropped before a quote or another backslash but kept before c. A backslash before a line break
  // vanishes with it, so one and two join as "onetwo".
  const WordsCase cases[] = {
      {"vi", {"vi"}, ""},
      {"  emacs   -nw\t", {"emacs", "-nw"}, ""},
      {"code --wait", {"code", "--wait"}, ""},
      {"'/opt/My Editor/bin/ed' -x", {"/opt/My Editor/bin/ed", "-x"}, ""},
      {"\"/opt/My Editor/ed\" \"a \\\"b\\\" \\\\ \\c\"", {"/opt/My Editor/ed", "a \"b\" \\ \\c"}, ""},
      {"my\\ editor one\\\ntwo", {"my editor", "onetwo"}, ""},
      {"vim -c 'set tw=0' ''", {"vim", "-c", "set tw=0", ""}, ""},
      {"vim -c '$ | ;'", {"vim", "-c", "$ | ;"}, ""},
      {"ed*? ~/x #y", {"ed*?", "~/x", "#y"}, ""},
      {"", {}, "it names no program"},
      {" \t ", {}, "it names no program"},
      {"vim 'open", {}, "a ' is not closed"},
      {"vim \"open", {}, "a \" is not closed"},
      {"vim; rm -rf ~", {}, "it holds ';', which only a shell would understand"},
      {"emacsclient -t || vi", {}, "it holds '|', which only a shell would understand"},
      {"$HOME/bin/ed", {}, "it holds '$', which only a shell would understand"},
      {"ed \"$(evil)\"", {}, "it holds '$', which only a shell would understand"},
      {"ed `evil`", {}, "it holds '`', which only a shell would understand"},
      {"ed >x", {}, "it holds '>', which only a shell would understand"},
      {"ed &", {}, "it holds '&', which only a shell would understand"},
  };
  for (const WordsCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Starts filled, so a split that appends instead of replacing the old words fails the
    // comparison.
    std::vector<std::string> words{"left over"};
    std::string error;
    EXPECT_EQ(SplitCommandWords(c.line, words, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    // On a refusal the words are not compared, so callers have no tested promise about them.
    if (c.error.empty()) {
      EXPECT_EQ(words, c.words);
    }
  }
}

}  // namespace
