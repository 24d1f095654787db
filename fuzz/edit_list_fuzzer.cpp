// Reads an edited list from the input against three rows: whatever the bytes, one outcome
// a row, and a name taken only when it is one: not empty, ending in ".spc", on one line,
// without a NUL, and without a separator unless folders were asked for.
//
// Input: 1 byte of flags (bit 0: --folders, bit 1: names ignore case), then the list.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "apps/cli/edit/edit_list.h"
#include "system/path.h"

namespace {
using namespace quillory;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::vector<ListedRow>& Rows() {
  static const std::vector<ListedRow> rows = {
      {"Intro.spc", true, true, "01.spc", "01.spc", ""},
      {"* ID666 tag was missing some items", false, true, "02.spc", "02.spc", ""},
      {"* Full name is longer than 255 characters", false, false, "03.spc", "03.spc", "b/"},
  };
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool folders = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ReadBackList list = ReadEditList(text, Rows(), folders, (data[0] & 2) != 0);
  Check(list.rows.size() == Rows().size());
  for (const EditedRow& row : list.rows) {
    if (row.edit != RowEdit::Renamed) continue;
    Check(row.line > 0);
    Check(row.name.size() >= 4);
    std::string_view name = row.name;
    Check(name.find_first_of(std::string_view("\0\n\r", 3)) == std::string_view::npos);
    Check(folders || !HasFolderSeparator(name));
  }
  if (list.faults.empty()) {
    for (const EditedRow& row : list.rows) Check(row.line > 0);  // every row had its line
  }
  return 0;
}
