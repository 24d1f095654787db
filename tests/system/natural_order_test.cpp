// Names in the order a file manager shows them.
#include "system/natural_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "system/folder_files.h"

namespace {
using namespace quillory;

TEST(NaturalOrder, NumbersByValueLettersWithoutCase) {
  std::vector<std::string> names{"10 - End.spc", "b.spc", "2 - Middle.spc", "A.spc", "Track 010.spc",
                                 "Track 9.spc", "02 - Two.spc", "2 - Middle.SPC", "track 9b.spc"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
  // "Track 9.spc" precedes "Track 010.spc" because 9 is less than 10, though by bytes '0' comes
  // before '9'. Names that differ in case alone still get a fixed order: ".SPC" before ".spc".
  EXPECT_EQ(names, (std::vector<std::string>{"2 - Middle.SPC", "2 - Middle.spc", "02 - Two.spc", "10 - End.spc",
                                             "A.spc", "b.spc", "Track 9.spc", "track 9b.spc", "Track 010.spc"}));
  // A strict order: no name before itself, whatever its digits.
  for (const std::string& name : names) EXPECT_FALSE(NaturalLess(name, name)) << name;
  // Equal in value, yet exactly one must come first; otherwise std::sort could leave the two in
  // either order.
  EXPECT_TRUE(NaturalLess("1", "01") != NaturalLess("01", "1"));
}

TEST(NaturalOrder, SpcFilesAreTheirNamesEndingInAnyCase) {
  // A bare ".spc" counts too, although std::filesystem sees no extension in such a name.
  for (const char* name : {"a.spc", "B.SPC", "c.Spc", ".spc"}) EXPECT_TRUE(HasSpcExtension(name)) << name;
  for (const char* name : {"spc", "a.spc.txt", "a.sp", "info.txt", "a_spc"}) EXPECT_FALSE(HasSpcExtension(name)) << name;
}

}  // namespace
