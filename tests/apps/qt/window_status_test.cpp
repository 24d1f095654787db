#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QIcon>
#include <QStyle>
#include <QAbstractItemView>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <algorithm>
#include <filesystem>

#include "journal/find_batch.h"
#include "tests/apps/qt/window_fixture.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

std::string Status(RenamerWindow& window) { return window.StatusLine().text().toStdString(); }

TEST_F(WindowTest, TheStatusLineCountsADropsFilesAndTheClashes) {
  OpenWindow();
  EXPECT_EQ(Status(*window), "Drop SPC files on the list, then click Rename.");
  std::string a = AddSpc("a.spc", {.song = "One", .game = "G"});
  std::string b = AddSpc("b.spc", {.song = "Two", .game = "G"});
  WriteFile(folder.Path() / "c.txt", "no SPC");
  DropFiles({a, b, folder.Name("c.txt")});
  EXPECT_EQ(Status(*window), "3 files, 1 not an SPC file");
  DropFiles({a});
  EXPECT_EQ(Status(*window), "1 file, 0 not SPC files");

  DropFiles({a, b, AddSpc("c.spc", {.song = "Three", .game = "G"})});
  TypeFormat("%3");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  EXPECT_EQ(Status(*window), "3 rows want a new name that another row or an existing file has; the first row wins");
  TypeFormat("%2");
  window->List().setFocus();  // leaving the box after a change previews
  EXPECT_EQ(Status(*window), "3 files, 0 not SPC files");
}

// Moved rows go; a row whose clash was left stays, skipped as the command line skips it;
// a row whose move failed stays, with the reason as its tooltip; the line sums the batch up
// in the command line's words.
TEST_F(WindowTest, AfterARenameTheStatusLineSumsUpAndAFailedRowTellsWhy) {
  OpenWindow();
  std::string a = AddSpc("a.spc", {.song = "One"});
  std::string b = AddSpc("b.spc", {.song = "Two"});
  std::string d = AddSpc("d.spc", {.song = "Four"});
  WriteFile(folder.Path() / "Two.spc", "keep");
  WriteFile(folder.Path() / "c.txt", "no SPC");
  DropFiles({a, folder.Name("c.txt"), b, d});
  TypeFormat("%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  fs::remove(d);  // gone before the Rename
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(Rows(), (TextRows{{"c.txt", "* Not an SPC"}, {"b.spc", "Two.spc"}, {"d.spc", "Four.spc"}}));
  const std::string outcome = Status(*window);
  EXPECT_EQ(outcome.rfind("1 renamed, 1 left as they are, 1 skipped (their new name is taken), 1 failed (", 0), 0u)
      << outcome;
  QAbstractItemModel& model = *window->List().model();
  EXPECT_EQ(model.index(1, 1).data(Qt::ToolTipRole).toString(), "skipped: a file of the name exists");
  EXPECT_EQ(model.index(2, 1).data(Qt::ToolTipRole).toString().toStdString(),
            outcome.substr(outcome.find("failed (") + 8, outcome.size() - outcome.find("failed (") - 9));
  EXPECT_FALSE(model.index(0, 1).data(Qt::ToolTipRole).isValid());
  // The skipped row is marked as a clash, the failed one as a failure.
  auto marked = [&](int row, QStyle::StandardPixmap icon) {
    QImage shown = model.index(row, 1).data(Qt::DecorationRole).value<QIcon>().pixmap(16).toImage();
    return shown == QApplication::style()->standardIcon(icon).pixmap(16).toImage();
  };
  EXPECT_TRUE(marked(1, QStyle::SP_MessageBoxWarning));
  EXPECT_TRUE(marked(2, QStyle::SP_MessageBoxCritical));
  EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid());

  // A refresh starts the rows afresh from the dropped files (a.spc's is gone, and its new
  // name is a file's): no tooltip of a move is left behind, the clashes are told again.
  QTest::keyClick(&window->List(), Qt::Key_Return);
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.index(0, 1).data(Qt::ToolTipRole).toString(), "a file of the name exists");
  EXPECT_FALSE(model.index(1, 1).data(Qt::ToolTipRole).isValid());
  EXPECT_EQ(model.index(2, 1).data(Qt::ToolTipRole).toString(), "a file of the name exists");
  EXPECT_FALSE(model.index(3, 1).data(Qt::ToolTipRole).isValid());

  // A file that bears its new name already is left as it is, not renamed.
  DropFiles({folder.Name("One.spc")});
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(Status(*window), "0 renamed, 1 left as they are, 0 failed");
}

// Pasted or typed beyond the room, a format keeps what fits and the line says so; what
// stood behind the place of the paste stays.
TEST_F(WindowTest, AFormatTooLongForTheBoxKeepsWhatFitsAndSaysSo) {
  OpenWindow();
  QLineEdit& edit = window->FormatEdit();
  TypeFormat("");
  QApplication::clipboard()->setText(QString(77, 'x'));
  QTest::keySequence(&edit, QKeySequence::Paste);
  EXPECT_EQ(edit.text(), QString(63, 'x'));
  EXPECT_EQ(Status(*window), "The format holds at most 63 characters; the rest was left out");

  TypeFormat("%2 end");
  edit.setCursorPosition(3);
  QTest::keySequence(&edit, QKeySequence::Paste);
  EXPECT_EQ(edit.text(), "%2 " + QString(57, 'x') + "end");
  EXPECT_EQ(edit.cursorPosition(), 60);
  EXPECT_TRUE(edit.isModified());

  // A character beyond the first plane is two of Qt's: it is kept or left out whole.
  TypeFormat(std::string(62, 'x'));
  QApplication::clipboard()->setText(QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80"));
  QTest::keySequence(&edit, QKeySequence::Paste);
  EXPECT_EQ(edit.text(), QString(62, 'x') + QString::fromUtf8("\xF0\x9F\x98\x80"));
}

// The code page from the context menu: the files are read again in it, and it is what the
// window keeps.
TEST_F(WindowTest, TheCodePageIsChosenFromTheContextMenu) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "\x82\xA0"});  // HIRAGANA A in Shift_JIS
  DropFiles({file});
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "\xE2\x80\x9A\xC2\xA0.spc"}}));  // Windows-1252
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  ASSERT_NE(MenuAction(*menu, "Encoding"), nullptr);
  QAction* western = MenuAction(*menu, "Windows-1252 (Western European)");
  ASSERT_NE(western, nullptr);
  EXPECT_TRUE(western->isChecked());
  QAction* japanese = MenuAction(*menu, "Shift_JIS (Japanese)");
  ASSERT_NE(japanese, nullptr);
  japanese->trigger();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(window->CodePage(), "SHIFT_JIS");
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "\xE3\x81\x82.spc"}}));
  menu = window->NewListMenu();
  EXPECT_TRUE(MenuAction(*menu, "Shift_JIS (Japanese)")->isChecked());
  EXPECT_FALSE(MenuAction(*menu, "Windows-1252 (Western European)")->isChecked());
}

// A code page the settings name beyond those offered is offered too, chosen.
TEST_F(WindowTest, TheStoredCodePageIsOfferedEvenIfNotAmongTheUsualOnes) {
  OpenWindow("CP1252");
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* stored = MenuAction(*menu, "CP1252");
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->isChecked());
}

// Ticked after a drop, the subfolders rule reloads the drop, not only the next one.
TEST_F(WindowTest, ADroppedFolderBringsItsSubfoldersOnceAskedTo) {
  fs::path album = folder.Path() / "album";
  fs::create_directories(album / "more");
  WriteFile(album / "a.spc", SpcBytes({.song = "Ay"}));
  WriteFile(album / "more" / "c.spc", SpcBytes({.song = "Sea"}));
  OpenWindow();
  constexpr char kToggle[] = "Include subfolders of dropped folders";
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* subfolders = MenuAction(*menu, kToggle);
  ASSERT_NE(subfolders, nullptr);
  EXPECT_FALSE(subfolders->isChecked());
  DropFiles({album.string()});
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Ay.spc"}}));
  // The toggle loads what was dropped again under the new rule, and back.
  subfolders->trigger();
  EXPECT_TRUE(window->Subfolders());
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Ay.spc"}, {"c.spc", "Sea.spc"}}));
  EXPECT_EQ(window->StatusLine().text(), "2 files, 0 not SPC files");
  subfolders->trigger();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Ay.spc"}}));
  subfolders->trigger();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  menu.reset();
  window.reset();
  OpenWindow("WINDOWS-1252", nullptr, true);
  EXPECT_TRUE(MenuAction(*window->NewListMenu(), kToggle)->isChecked());
}

// The tidy options share the menu with the window's own, and a tidied batch's journal
// records them as the command line's does.
TEST_F(WindowTest, ATidiedRenameRecordsItsOptionsInTheJournal) {
  OpenWindow();
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  ASSERT_NE(MenuAction(*menu, "Undo last rename"), nullptr);
  QAction* trim = MenuAction(*menu, "Trim blanks");
  ASSERT_NE(trim, nullptr);
  trim->trigger();
  DropFiles({AddSpc("a.spc", {.song = "  Two   Words "})});
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Two Words.spc"}}));
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"Two Words.spc"}));
  std::vector<std::string> journals;
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  ASSERT_TRUE(JournalsNewestFirst((state.Path() / "quillory" / "journal").string(), journals, say));
  ASSERT_EQ(journals.size(), 1u);
  Batch batch;
  ASSERT_TRUE(ReadBatch(journals[0], batch, [](const std::string&) {}));
  EXPECT_TRUE(batch.header.trim);
}

TEST_F(WindowTest, FilesNamedOnTheCommandLineOpenAsIfDropped) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song"});
  window->OpenFiles({file, folder.Name("missing.spc")});
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song.spc"}, {"missing.spc", "* Not an SPC"}}));
  EXPECT_EQ(Status(*window), "2 files, 1 not an SPC file");
}

// By default each file is read in its own code page: Shift_JIS, UTF-8 and Windows-1252 side
// by side; the menu offers that first, and UTF-8 beside the code pages.
TEST_F(WindowTest, EachFileIsReadInItsOwnCodePageByDefault) {
  OpenWindow(WindowOptions{}.codePage.c_str());
  std::string sjis = AddSpc("1.spc", {.song = "\x83\x65\x83\x43\x83\x8B\x83\x59"});  // テイルズ
  std::string utf8 = AddSpc("2.spc", {.song = "\xE3\x82\xAA\xE3\x83\xBC\xE3\x83\x97\xE3\x83\x8B\xE3\x83\xB3\xE3\x82\xB0"});
  std::string western = AddSpc("3.spc", {.song = "Caf\xE9"});
  DropFiles({sjis, utf8, western});
  EXPECT_EQ(Rows(), (TextRows{{"1.spc", "\xE3\x83\x86\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\xBA.spc"},
                              {"2.spc", "\xE3\x82\xAA\xE3\x83\xBC\xE3\x83\x97\xE3\x83\x8B\xE3\x83\xB3\xE3\x82\xB0.spc"},
                              {"3.spc", "Caf\xC3\xA9.spc"}}));
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* encoding = MenuAction(*menu, "Encoding");
  ASSERT_NE(encoding, nullptr);
  QList<QAction*> pages = encoding->menu()->actions();
  ASSERT_GE(pages.size(), 3);
  EXPECT_EQ(pages[0]->text(), "Automatic (each file)");
  EXPECT_TRUE(pages[0]->isChecked());
  EXPECT_EQ(pages[1]->text(), "UTF-8");
  EXPECT_EQ(window->CodePage(), "auto");
}

// A file's own name is shown as itself, also where the tags' code page cannot hold it.
TEST_F(WindowTest, AFilesOwnNameIsShownAsItselfInAnyCodePage) {
  OpenWindow("WINDOWS-1252");
  DropFiles({AddSpc("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.spc", {.song = "Song"})});  // 日本語
  EXPECT_EQ(Rows(), (TextRows{{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.spc", "Song.spc"}}));
}

// A Japanese row is drawn with a font that holds its characters, not as boxes.
TEST_F(WindowTest, AJapaneseRowIsDrawnWithAFontThatHoldsIt) {
  OpenWindow(WindowOptions{}.codePage.c_str());
  DropFiles({AddSpc("1.spc", {.song = "\x83\x65\x83\x43\x83\x8B\x83\x59 \x90\x58"})});  // テイルズ 森
  auto* list = window->findChild<QAbstractItemView*>();
  ASSERT_NE(list, nullptr);
  QString row = list->model()->index(0, 1).data().toString();
  ASSERT_EQ(row.toStdString(), "\xE3\x83\x86\xE3\x82\xA4\xE3\x83\xAB\xE3\x82\xBA \xE6\xA3\xAE.spc");
  QTextLayout layout(row, list->font());
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  ASSERT_FALSE(runs.isEmpty());
  for (const QGlyphRun& run : runs) {
    for (quint32 glyph : run.glyphIndexes()) EXPECT_NE(glyph, 0u) << run.rawFont().familyName().toStdString();
  }
  for (QChar c : QStringLiteral("\u30C6\u30A4\u30EB\u30BA\u68EE")) {
    bool held = std::any_of(runs.begin(), runs.end(), [&](const QGlyphRun& run) {
      return run.rawFont().supportsCharacter(c);
    });
    EXPECT_TRUE(held) << int(c.unicode());
  }
}

}  // namespace

namespace {

// A reload of the drop after a Rename or an undo finds each dropped file under the name it
// bears now, never as a row of a name no file bears.
TEST_F(WindowTest, TheSubfoldersToggleAfterARenameReloadsTheFilesUnderTheirNewNames) {
  fs::path album = folder.Path() / "album";
  fs::create_directories(album / "more");
  WriteFile(album / "more" / "c.spc", SpcBytes({.song = "Sea"}));
  OpenWindow();
  std::string first = AddSpc("a.spc", {.song = "One"});
  std::string second = AddSpc("b.spc", {.song = "Two"});
  WriteFile(folder.Path() / "Two.spc", "keep");
  DropFiles({first, second, album.string()});
  TypeFormat("%2");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  ASSERT_EQ(Rows(), (TextRows{{"b.spc", "Two.spc"}}));
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* subfolders = MenuAction(*menu, "Include subfolders of dropped folders");
  subfolders->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"One.spc", "One.spc"}, {"b.spc", "Two.spc"}, {"c.spc", "Sea.spc"}}));

  QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"Two.spc", "a.spc", "album", "b.spc"}));
  subfolders->trigger();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "One.spc"}, {"b.spc", "Two.spc"}}));
}

}  // namespace
