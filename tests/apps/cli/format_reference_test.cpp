// The field codes' part of `help format`, made from the table for any number of codes.
#include "apps/cli/output/format_reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/field_code_table.h"

namespace {
using namespace quillory;

// Every code is listed once, whether the codes beside the folder and the name pair up or
// one is left over (a new row of the table).
TEST(FieldCodeLines, ListEveryCodeOnceWhateverTheirNumber) {
  std::vector<TagFieldInfo> codes(kFieldCodes.begin(), kFieldCodes.end());
  codes.push_back({.key = "mixLevel", .letter = 'G', .name = "mix level", .writing = FieldWriting::kDecimal});
  for (std::size_t count = 0; count <= codes.size(); ++count) {
    SCOPED_TRACE(count);
    const std::string lines = FieldCodeLines(std::span(codes).first(count));
    for (std::size_t i = 0; i < codes.size(); ++i) {
      const std::string shown = std::string("  %") + codes[i].letter + "  " + codes[i].name;
      const std::size_t at = lines.find(shown);
      EXPECT_EQ(at != std::string::npos, i < count) << shown << " in\n" << lines;
      if (at != std::string::npos) {
        EXPECT_EQ(lines.find(shown, at + 1), std::string::npos) << shown;
      }
    }
  }
  EXPECT_NE(FormatReference().find(FieldCodeLines(kFieldCodes)), std::string::npos);
}

}  // namespace
