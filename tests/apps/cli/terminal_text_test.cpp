#include "apps/cli/output/terminal_text.h"

#include <gtest/gtest.h>

namespace {
using namespace quillory;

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
      // The names are UTF-8 on every system, the command line's on Windows too.
      {"csi\xC2\x9B" "31m", "csi?31m"},  // U+009B, the one-character CSI
      {"\xC2\x80\xC2\x9F", "??"},
      {"\xC2\xA0\xC2\xA9 \xC3\xA9", "\xC2\xA0\xC2\xA9 \xC3\xA9"},  // no control: stays
      {"cut\xC2", "cut\xC2"},
      // Bidirectional controls and zero-width characters, which turn what is shown round
      // or hide part of it; their neighbours of the same blocks stay.
      {"\xE2\x80\xAEgnp.exe", "?gnp.exe"},                                   // U+202E
      {"a\xE2\x80\x8B" "b\xE2\x81\xA6" "c\xE2\x81\xA9" "d\xEF\xBB\xBF", "a?b?c?d?"},  // U+200B, U+2066, U+2069, U+FEFF
      {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA0", "?????"},     // U+061C, U+200E, U+200F, U+202A, U+2060
      {"\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xAA\xD8\x9B", "\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xAA\xD8\x9B"},  // U+2010, U+202F, U+206A, U+061B
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalName(c.name), c.shown) << c.name;
}

}  // namespace
