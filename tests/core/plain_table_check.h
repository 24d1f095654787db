#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/ports.h"

namespace quillory {

// The plain table a table with a gap must never differ from.
struct PlainTable {
  struct Row {
    std::string column0;
    std::string column1;
  };
  std::vector<Row> rows;
  void AddRow(const char* column0) { rows.push_back({column0, ""}); }
  bool Exists(int row) const { return row >= 0 && row < static_cast<int>(rows.size()); }
  void SetColumn1(int row, const char* text) { if (Exists(row)) rows[row].column1 = text; }
  std::string Column1(int row) const { return Exists(row) ? rows[row].column1 : ""; }
  void DeleteRow(int row) { if (Exists(row)) rows.erase(rows.begin() + row); }
};

inline std::string Column1Of(NameTable& table, int row) {
  char buffer[16];
  table.ReadColumn1(row, buffer, sizeof buffer);
  return buffer;
}

// The gap must never show: every operation, at any position, reads as the plain table.
// The texts given are temporaries, gone before they are read. `column0(table, row)`
// reads a row's column 0.
template <class Table, class Column0>
void ExpectReadsAsAPlainTableUnderAnyDeletions(Column0 column0) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    Table table;
    PlainTable model;
    int rows = static_cast<int>(random() % 12);
    for (int row = 0; row < rows; ++row) {
      std::string name = std::to_string(row);
      table.AddRow(row, name.c_str());
      table.SetColumn1(row, ("n" + name).c_str());
      model.AddRow(name.c_str());
      model.SetColumn1(row, ("n" + name).c_str());
    }
    for (int step = 0; step < 20; ++step) {
      int row = static_cast<int>(random() % (rows + 2)) - 1;  // also rows that do not exist
      if (random() % 3 == 0) {
        table.SetColumn1(row, std::string("set").c_str());
        model.SetColumn1(row, "set");
      } else {
        table.DeleteRow(row);
        model.DeleteRow(row);
      }
      ASSERT_EQ(table.Count(), static_cast<int>(model.rows.size()));
      for (int i = -1; i <= table.Count(); ++i) ASSERT_EQ(Column1Of(table, i), model.Column1(i));
      for (int i = 0; i < table.Count(); ++i) ASSERT_EQ(column0(table, i), model.rows[i].column0);
    }
    table.AddRow(table.Count(), std::string("last").c_str());  // behind a gap left anywhere
    model.AddRow("last");
    ASSERT_EQ(table.Count(), static_cast<int>(model.rows.size()));
    EXPECT_EQ(column0(table, table.Count() - 1), "last");
  }
}

}  // namespace quillory
