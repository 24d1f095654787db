#include "apps/qt/preview_cells.h"

#include <gtest/gtest.h>

#include <QTreeView>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/preview.h"
#include "tests/core/plain_table_check.h"
#include "tests/core/spc_files.h"
#include "apps/qt/item_model_table.h"

namespace {
using namespace quillory;

using TextRows = std::vector<std::pair<std::string, std::string>>;

TEST(PreviewCells, BehaveAsAPlainTableUnderAnyDeletions) {
  ExpectReadsAsAPlainTableUnderAnyDeletions<PreviewCells>(
      [](PreviewCells& cells, int row) { return std::string(cells.Column0(row)); });
}

TextRows RowsOf(ItemModelTable& model) {
  TextRows rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    rows.emplace_back(model.index(row, 0).data().toString().toStdString(),
                      model.index(row, 1).data().toString().toStdString());
  }
  return rows;
}

// The list shows its rows as they were made, a cell set by hand among them, whatever runs
// after it on any thread: the next list previewed into cells of its own (as the loading
// thread makes it), a table sharing the preview's stores previewed, the next drop loaded
// (which frees the entries the rows were made from), until the next list is swapped in.
TEST(PreviewCells, TheListShowsItsTextsWhateverIsPreviewedOrLoadedAfterIt) {
  TempFolder folder;
  auto file = [&folder](const std::string& name, const std::string& song) {
    WriteFile(folder.Path() / name, SpcBytes({.song = song, .game = "Game"}));
    return folder.Name(name);
  };
  SameNameCodec codec;
  MemoryDrop drop({file("a.spc", "One"), file("b.spc", "Two"), file("c.spc", "Three")});
  AddDroppedFiles(drop, codec);
  MemoryFormatBox box;
  box.text = "%2";
  MemoryRenameButton button;
  PreviewCells made;
  RefreshPreview(box, made, button, codec);
  ItemModelTable model(codec);
  QTreeView view;
  model.ShowIn(view);
  view.show();
  ListNotes notes;
  model.TakeRows(made, notes);
  model.SetColumn1(1, std::string("set by hand").c_str());
  model.EndChanges();
  const TextRows shown{{"a.spc", "One.spc"}, {"b.spc", "set by hand"}, {"c.spc", "Three.spc"}};
  ASSERT_EQ(RowsOf(model), shown);

  PreviewCells next;
  MemoryNameTable shared;
  MemoryDrop nextDrop({file("d.spc", "Four"), file("e.spc", "Five")});
  const std::pair<const char*, std::function<void()>> after[] = {
      {"the next list", [&] { RefreshPreview(box, next, button, codec); }},
      {"a table of the shared stores", [&] { RefreshPreview(box, shared, button, codec); }},
      {"the next drop", [&] {
         AddDroppedFiles(nextDrop, codec);
         box.text = "%3 %2";
         RefreshPreview(box, next, button, codec);
         RefreshPreview(box, shared, button, codec);
       }},
  };
  for (const auto& [what, run] : after) {
    run();
    view.viewport()->grab();  // painted
    EXPECT_EQ(RowsOf(model), shown) << "after " << what;
  }
  model.TakeRows(next, notes);
  model.EndChanges();
  EXPECT_EQ(RowsOf(model), (TextRows{{"d.spc", "Game Four.spc"}, {"e.spc", "Game Five.spc"}}));
  next = {};  // the list replaced, freed with every text it pointed at
  view.viewport()->grab();
  EXPECT_EQ(RowsOf(model), (TextRows{{"d.spc", "Game Four.spc"}, {"e.spc", "Game Five.spc"}}));
  FreeFileList();
}

// A row keeps its note (its full name as column 0's tooltip) and its tooltip as the rows
// around it go: those of the renamed files one by one from the top (the moves in place),
// from the bottom (into folders), or anywhere.
TEST(ItemModelTable, RowsKeepTheirNotesAndToolTipsAsOtherRowsAreDeleted) {
  struct Case {
    const char* what;
    std::vector<int> deleted;  // rows as they are at each deletion
  };
  const Case cases[] = {
      {"from the top", {0, 0, 1, 1}},
      {"from the bottom", {5, 3, 2, 0}},
      {"anywhere, and rows that do not exist", {2, -1, 4, 0, 9, 1}},
  };
  SameNameCodec codec;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemModelTable model(codec);
    ListNotes notes;
    std::vector<std::string> left;
    for (int row = 0; row < 6; ++row) {
      std::string name = std::to_string(row) + ".spc";
      model.AddRow(row, name.c_str());
      notes.rows.Add({".", QString::fromStdString("/music/" + name), {}, false});
      left.push_back(name);
    }
    model.EndChanges();
    model.SetNotes(std::move(notes));
    for (int row : {1, 4}) model.SetToolTip(row, QString::fromStdString("why " + left[row]));
    for (int row : c.deleted) {
      model.DeleteRow(row);
      if (row >= 0 && row < static_cast<int>(left.size())) left.erase(left.begin() + row);
    }
    model.EndChanges();
    ASSERT_EQ(model.rowCount(), static_cast<int>(left.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
      EXPECT_EQ(model.index(row, 0).data().toString().toStdString(), left[row]);
      EXPECT_EQ(model.index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), "/music/" + left[row]);
      const bool told = left[row] == "1.spc" || left[row] == "4.spc";
      EXPECT_EQ(model.index(row, 1).data(Qt::ToolTipRole).toString().toStdString(), told ? "why " + left[row] : "")
          << left[row];
    }
  }
}

}  // namespace
