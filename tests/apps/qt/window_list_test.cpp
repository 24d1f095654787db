// The window for daily use: files added through the file dialog, the rows' folders and
// marks, the rows of files that are not SPC files, and a status line cut to its width.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QTimer>
#include <QSettings>
#include <QTest>
#include <filesystem>

#include "apps/qt/item_model_table.h"
#include "journal/find_batch.h"
#include "apps/qt/view_options.h"
#include "tests/apps/qt/window_fixture.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

bool Loaded(RenamerWindow& window) {
  return QTest::qWaitFor([&] { return !window.IsLoading(); }, 10000);
}

// "Add files..." (Ctrl+O) and "Add folder..." ask the file dialog, starting where the last
// choice was made; what is chosen joins the list, each file once.
TEST_F(WindowTest, AddedFilesAndFoldersJoinTheListAndTheDialogOpensWhereItLastDid) {
  OpenWindow();
  fs::create_directories(folder.Path() / "album");
  const std::string a = AddSpc("a.spc", {.song = "Ay"});
  const std::string b = AddSpc("b.spc", {.song = "Bee"});
  AddSpc("album/c.spc", {.song = "Sea"});
  struct Asked {
    ChooseWhat what;
    QString start;
  };
  std::vector<Asked> asked;
  std::vector<std::vector<std::string>> answers = {{b, a}, {folder.Name("album")}, {}};
  window->SetNameChooser([&](ChooseWhat what, const QString& start) {
    asked.push_back({what, start});
    std::vector<std::string> answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  });
  DropFiles({a});
  QTest::keySequence(window.get(), QKeySequence::Open);
  ASSERT_TRUE(Loaded(*window));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Ay.spc"}, {"b.spc", "Bee.spc"}}));

  std::unique_ptr<QMenu> menu = window->NewListMenu();
  ASSERT_NE(MenuAction(*menu, "Add files..."), nullptr);
  MenuAction(*menu, "Add folder...")->trigger();
  ASSERT_TRUE(Loaded(*window));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Ay.spc"}, {"b.spc", "Bee.spc"}, {"c.spc", "Sea.spc"}}));
  EXPECT_EQ(window->StatusLine().text(), "3 files, 0 not SPC files");

  MenuAction(*menu, "Add folder...")->trigger();  // cancelled: nothing changes
  EXPECT_EQ(Rows().size(), 3u);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].what, ChooseWhat::kFiles);
  EXPECT_EQ(asked[0].start, "");
  EXPECT_EQ(asked[1].what, ChooseWhat::kFolder);
  EXPECT_EQ(asked[1].start.toStdString(), folder.Path().string());
  EXPECT_EQ(asked[2].start.toStdString(), (folder.Path() / "album").string());
}

// The settings keep the folder and the list's view; a value that is not theirs is not set.
TEST(ViewSettings, KeepTheLastFolderAndTheViewAndDefaultToShowingAll) {
  TempFolder home;
  QSettings settings(QString::fromStdString((home.Path() / "Quillory.conf").string()), QSettings::IniFormat);
  ViewOptions fresh = ViewSetting(settings);
  EXPECT_TRUE(fresh.showNotSpc);
  EXPECT_TRUE(fresh.showFolderColumn);
  EXPECT_TRUE(fresh.lastFolder.isEmpty());
  SaveViewSettings(settings, {false, false, QString::fromUtf8("/music/\xE3\x81\x82"), true, {"/= - ", "&=and"}, true, "/music/games"});
  settings.sync();
  QSettings again(settings.fileName(), QSettings::IniFormat);
  ViewOptions kept = ViewSetting(again);
  EXPECT_FALSE(kept.showNotSpc);
  EXPECT_FALSE(kept.showFolderColumn);
  EXPECT_EQ(kept.lastFolder, QString::fromUtf8("/music/\xE3\x81\x82"));
  EXPECT_TRUE(kept.numberClashes);
  EXPECT_EQ(kept.replacements, (QStringList{"/= - ", "&=and"}));
  EXPECT_TRUE(kept.folders);
  EXPECT_EQ(kept.into, "/music/games");
  again.setValue("ShowNotSpc", "maybe");
  EXPECT_TRUE(ViewSetting(again).showNotSpc);
  again.setValue("Into", "games");  // not from the root: each file's own folder
  EXPECT_TRUE(ViewSetting(again).into.isEmpty());
}

// Rows of files of the same name from several folders are told apart by a folder column
// (relative to the folder they share, which the header's tooltip names) and the full name
// as the name's tooltip; the column can be hidden.
TEST_F(WindowTest, RowsFromSeveralFoldersShowTheirFolderAndFullName) {
  OpenWindow();
  fs::create_directories(folder.Path() / "x" / "deep");
  fs::create_directories(folder.Path() / "y");
  const std::string first = AddSpc("x/deep/info.spc", {.song = "One"});
  const std::string second = AddSpc("y/info.spc", {.song = "Two"});
  const std::string top = AddSpc("info.spc", {.song = "Three"});
  DropFiles({first, second, top});
  QAbstractItemModel& model = *window->List().model();
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Folder");
  EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(), folder.Path().string());
  EXPECT_EQ(model.index(0, 2).data().toString(), "x/deep");
  EXPECT_EQ(model.index(1, 2).data().toString(), "y");
  EXPECT_EQ(model.index(2, 2).data().toString(), ".");
  EXPECT_EQ(model.index(1, 0).data(Qt::ToolTipRole).toString().toStdString(), second);
  EXPECT_FALSE(window->List().isColumnHidden(2));

  MenuAction(*window->NewListMenu(), "Show the folder column")->trigger();
  EXPECT_TRUE(window->List().isColumnHidden(2));
  EXPECT_FALSE(window->View().showFolderColumn);

  // After a rename the rows left keep their own notes.
  WriteFile(folder.Path() / "y" / "Two.spc", "taken");
  TypeFormat("%2");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, 2).data().toString(), "y");
  EXPECT_EQ(model.index(0, 0).data(Qt::ToolTipRole).toString().toStdString(), second);
}

// "Show files that are not SPC files", on as the dialog shows them: off, their rows are
// hidden, through refreshes too, and the status line still counts them.
TEST_F(WindowTest, RowsOfFilesThatAreNotSpcFilesCanBeHidden) {
  OpenWindow();
  const std::string a = AddSpc("a.spc", {.song = "Ay"});
  WriteFile(folder.Path() / "cover.jpg", "no SPC");
  DropFiles({folder.Name("cover.jpg"), a});
  EXPECT_FALSE(window->List().isRowHidden(0, {}));
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* show = MenuAction(*menu, "Show files that are not SPC files");
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->isChecked());
  show->trigger();
  EXPECT_TRUE(window->List().isRowHidden(0, {}));
  EXPECT_FALSE(window->List().isRowHidden(1, {}));
  EXPECT_EQ(window->StatusLine().text(), "2 files, 1 not an SPC file (hidden)");
  QTest::keyClick(&window->List(), Qt::Key_Return);  // a refresh
  EXPECT_TRUE(window->List().isRowHidden(0, {}));
  MenuAction(*window->NewListMenu(), "Show files that are not SPC files")->trigger();
  EXPECT_FALSE(window->List().isRowHidden(0, {}));
  EXPECT_EQ(window->StatusLine().text(), "2 files, 1 not an SPC file");
}

// Clashing rows are marked (an icon, the reason as tooltip); "On a clash" chooses the
// command line's rule: left, the first row winning, or numbered apart, which the Rename
// then moves to, journaled and taken back by Ctrl+Z.
TEST_F(WindowTest, ClashingRowsAreMarkedAndNumberedApartWhenAskedTo) {
  OpenWindow();
  const std::string a = AddSpc("a.spc", {.song = "Song"});
  const std::string b = AddSpc("b.spc", {.song = "Song"});
  const std::string c = AddSpc("c.spc", {.song = "Taken"});
  const std::string d = AddSpc("d.spc", {.song = "Alone"});
  WriteFile(folder.Path() / "Taken.spc", "someone's");
  DropFiles({a, b, c, d});
  TypeFormat("%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  QAbstractItemModel& model = *window->List().model();
  const std::vector<std::string> notes = {"another row wants the name", "another row wants the name",
                                          "a file of the name exists", ""};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(model.index(row, 1).data(Qt::ToolTipRole).toString().toStdString(), notes[row]);
    EXPECT_EQ(model.index(row, 1).data(Qt::DecorationRole).isValid(), !notes[row].empty());
  }
  EXPECT_EQ(window->StatusLine().text(),
            "3 rows want a new name that another row or an existing file has; the first row wins");

  std::unique_ptr<QMenu> menu = window->NewListMenu();
  ASSERT_NE(MenuAction(*menu, "On a clash"), nullptr);
  EXPECT_TRUE(MenuAction(*menu, "Leave them (the first row wins)")->isChecked());
  MenuAction(*menu, "Number them")->trigger();
  EXPECT_TRUE(window->View().numberClashes);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song.spc"}, {"b.spc", "Song (2).spc"}, {"c.spc", "Taken (2).spc"},
                              {"d.spc", "Alone.spc"}}));
  EXPECT_EQ(window->StatusLine().text(), "2 rows were numbered apart from another row or an existing file");
  EXPECT_EQ(model.index(1, 1).data(Qt::ToolTipRole).toString(), "numbered: another row wants the name");

  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()),
            (std::vector<std::string>{"Alone.spc", "Song (2).spc", "Song.spc", "Taken (2).spc", "Taken.spc"}));
  EXPECT_EQ(window->StatusLine().text(), "4 renamed, 0 left as they are, 0 failed");
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path()),
            (std::vector<std::string>{"Taken.spc", "a.spc", "b.spc", "c.spc", "d.spc"}));
}

// Answers the next modal input dialog with `text`, as the user types it and presses OK.
void AnswerInputDialog(const QString& text) {
  QTimer::singleShot(10, [text] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return AnswerInputDialog(text);  // not shown yet
    dialog->setTextValue(text);
    dialog->accept();
  });
}

// "Replace..." holds pairs FROM=TO, as --replace does: applied to the new names in order,
// journaled with the batch and taken back with it; a line that is no pair changes nothing.
TEST_F(WindowTest, ReplacementsAreTypedAsPairsJournaledAndUndone) {
  OpenWindow();
  DropFiles({AddSpc("a.spc", {.song = "AC/DC & Co"})});
  TypeFormat("%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "AC_DC & Co.spc"}}));
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* replace = MenuAction(*menu, "Replace...");
  ASSERT_NE(replace, nullptr);
  AnswerInputDialog("/= - \n\n&=and");
  replace->trigger();
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "AC - DC and Co.spc"}}));
  EXPECT_EQ(window->View().replacements, (QStringList{"/= - ", "&=and"}));

  AnswerInputDialog("=x");
  replace->trigger();
  EXPECT_EQ(window->StatusLine().text(), "Replace: line 1 is not FROM=TO; the replacements are as they were");
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "AC - DC and Co.spc"}}));

  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"AC - DC and Co.spc"}));
  std::vector<std::string> journals;
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  ASSERT_TRUE(JournalsNewestFirst((state.Path() / "quillory" / "journal").string(), journals, say));
  ASSERT_EQ(journals.size(), 1u);
  Batch batch;
  ASSERT_TRUE(ReadNamedBatch(journals[0], batch, say));
  ASSERT_EQ(batch.header.replacements.size(), 2u);
  EXPECT_EQ(batch.header.replacements[0].first, "/");
  EXPECT_EQ(batch.header.replacements[1].second, "and");
  window->activateWindow();  // the dialogs had it
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.spc"})) << window->StatusLine().text().toStdString();
}

// "File into folders from '/' in the format" files each file into its game's folder, as
// --folders does, below its own folder or the one "Into folder..." chose; the batch (the
// folders made too) is journaled, and Ctrl+Z takes it back, folders and all.
TEST_F(WindowTest, GameFoldersAreMadeFromTheFormatJournaledAndUndone) {
  OpenWindow();
  fs::create_directories(folder.Path() / "library");
  const std::string a = AddSpc("a.spc", {.song = "Wind", .game = "Chrono Trigger"});
  const std::string b = AddSpc("b.spc", {.song = "Into", .game = "Secret of Mana"});
  window->SetNameChooser([&](ChooseWhat, const QString&) { return std::vector<std::string>{folder.Name("library")}; });
  DropFiles({a, b});
  TypeFormat("%3/%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Chrono Trigger_Wind.spc"}, {"b.spc", "Secret of Mana_Into.spc"}}));

  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* folders = MenuAction(*menu, "File into folders from '/' in the format");
  ASSERT_NE(folders, nullptr);
  folders->trigger();
  EXPECT_TRUE(window->View().folders);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Chrono Trigger/Wind.spc"}, {"b.spc", "Secret of Mana/Into.spc"}}));
  MenuAction(*menu, "Into folder...")->trigger();
  EXPECT_EQ(window->View().into.toStdString(), folder.Name("library"));

  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(window->StatusLine().text(), "2 renamed, 0 left as they are, 0 failed");
  EXPECT_EQ(Rows(), TextRows{});
  EXPECT_TRUE(fs::exists(folder.Path() / "library" / "Chrono Trigger" / "Wind.spc"));
  EXPECT_TRUE(fs::exists(folder.Path() / "library" / "Secret of Mana" / "Into.spc"));
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(window->StatusLine().text(), "4 moved back, 0 left");  // two files, two folders
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
  EXPECT_TRUE(fs::is_empty(folder.Path() / "library"));
}

// With "Companion files along", a Rename into game folders takes the files beside the songs
// into their folder when every SPC file of theirs goes there, as --companions does: their
// playlist follows the new names, and Ctrl+Z takes all of it back.
TEST_F(WindowTest, CompanionsGoAlongIntoTheGameFolderAndUndoBringsThemBack) {
  OpenWindow();
  fs::create_directories(folder.Path() / "download");
  fs::create_directories(folder.Path() / "library");
  const std::string a = AddSpc("download/a.spc", {.song = "Wind", .game = "Chrono Trigger"});
  const std::string b = AddSpc("download/b.spc", {.song = "Scene", .game = "Chrono Trigger"});
  WriteFile(folder.Path() / "download" / "list.m3u", "#EXTM3U\r\nb.spc\r\na.spc\r\n");
  WriteFile(folder.Path() / "download" / "cover.jpg", "cover");
  window->SetNameChooser([&](ChooseWhat, const QString&) { return std::vector<std::string>{folder.Name("library")}; });
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  for (const char* text : {"File into folders from '/' in the format", "Into folder...", kMenuCompanions}) {
    QAction* action = MenuAction(*menu, QString::fromLatin1(text));
    ASSERT_NE(action, nullptr) << text;
    action->trigger();
  }
  DropFiles({a, b});
  TypeFormat("%3/%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);

  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(window->StatusLine().text(),
            "2 renamed, 0 left as they are, 0 failed; 2 files went along; 1 playlist rewritten");
  const fs::path game = folder.Path() / "library" / "Chrono Trigger";
  EXPECT_EQ(FileNames(game), (std::vector<std::string>{"Scene.spc", "Wind.spc", "cover.jpg", "list.m3u"}));
  EXPECT_EQ(ReadFile(game / "list.m3u"), "#EXTM3U\r\nScene.spc\r\nWind.spc\r\n");
  EXPECT_TRUE(fs::is_empty(folder.Path() / "download"));

  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path() / "download"), (std::vector<std::string>{"a.spc", "b.spc", "cover.jpg", "list.m3u"}))
      << window->StatusLine().text().toStdString();
  EXPECT_EQ(ReadFile(folder.Path() / "download" / "list.m3u"), "#EXTM3U\r\nb.spc\r\na.spc\r\n");
  EXPECT_TRUE(fs::is_empty(folder.Path() / "library"));
}

// A line longer than the window is wide is cut with "…" where it must be, and the whole
// of it is its tooltip.
TEST_F(WindowTest, TheStatusLineIsCutToItsWidthAndKeepsTheWholeAsItsTooltip) {
  WriteFile(state.Path() / "quillory", "a file where the folder would be");
  OpenWindow();
  DropFiles({AddSpc("a.spc", {.song = "One"})});
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  ElidedLabel& line = window->StatusLine();
  const QString whole = line.text();
  ASSERT_TRUE(whole.startsWith("Nothing was renamed: cannot write the journal in ")) << whole.toStdString();
  EXPECT_EQ(line.toolTip(), whole);
  const QString shown = line.ShownText();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LE(line.fontMetrics().horizontalAdvance(shown), line.contentsRect().width());
  EXPECT_TRUE(whole.startsWith(shown.chopped(1)));

  window->resize(3000, window->height());  // room enough: shown whole
  EXPECT_EQ(line.ShownText(), whole);
}

}  // namespace
