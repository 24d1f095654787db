#include "apps/cli/output/terminal_text.h"

#include <gtest/gtest.h>

namespace {

// What a name could do to a terminal it is shown on: nothing but show as itself.
TEST(TerminalText, ControlCharactersShowAsQuestionMarks) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"plain name.spc", "plain name.spc"},
      {"tab\there\nnew\rline", "tab?here?new?line"},
      {"\x1B[31mred\x7F", "?[31mred?"},
#ifndef _WIN32
      {"csi\xC2\x9B" "31m", "csi?31m"},  // U+009B, the one-character CSI
      {"\xC2\x80\xC2\x9F", "??"},
      {"\xC2\xA0\xC2\xA9 \xC3\xA9", "\xC2\xA0\xC2\xA9 \xC3\xA9"},  // no control: stays
      {"cut\xC2", "cut\xC2"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalName(c.name), c.shown) << c.name;
}

}  // namespace
