/*
 * Applies the same random operations to a RowTable and to a plain MemoryNameTable and compares the
 * two after each step. The fixed seed makes a failing round come back on every run.
 */
#include "cli/row_table.h"

#include <gtest/gtest.h>

#include <random>

#include "ui/memory_ports.h"

namespace {

std::string Column1(NameTable& table, int row) {
  char buffer[16];
  table.ReadColumn1(row, buffer, sizeof buffer);
  return buffer;
}

// The gap must never show: every operation, at any position, reads as the plain table.
TEST(RowTable, BehavesAsAPlainTableUnderAnyDeletions) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    RowTable table;
    MemoryNameTable model;
    int count = static_cast<int>(random() % 12);
    for (int row = 0; row < count; ++row) {
      std::string name = std::to_string(row);
      table.AddRow(row, name.c_str());
      table.SetColumn1(row, ("n" + name).c_str());
      model.AddRow(row, name.c_str());
      model.SetColumn1(row, ("n" + name).c_str());
    }
    for (int step = 0; step < 20; ++step) {
      // With count 3 the remainder is 0 to 4, so row runs from -1 to 3. The count stays that of
      // the start, so after deletions more of the rows picked lie past the end.
      int row = static_cast<int>(random() % (count + 2)) - 1;  // also rows that do not exist
      if (random() % 3 == 0) {
        table.SetColumn1(row, "set");
        model.SetColumn1(row, "set");
      } else {
        table.DeleteRow(row);
        model.DeleteRow(row);
      }
      ASSERT_EQ(table.Count(), static_cast<int>(model.rows.size()));
      // Reads one row before the first and one behind the last too: both tables must answer alike
      // there.
      for (int i = -1; i <= table.Count(); ++i) ASSERT_EQ(Column1(table, i), Column1(model, i));
      for (int i = 0; i < table.Count(); ++i) ASSERT_EQ(table.At(i).column0, model.rows[i].column0);
    }
    table.AddRow(table.Count(), "last");  // behind a gap left anywhere
    model.AddRow(static_cast<int>(model.rows.size()), "last");
    ASSERT_EQ(table.Count(), static_cast<int>(model.rows.size()));
    EXPECT_EQ(table.At(table.Count() - 1).column0, "last");
  }
}

}  // namespace
