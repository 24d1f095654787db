#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>

#include "journal/find_batch.h"
#include "journal/journal_folder.h"
#include "tests/apps/qt/window_fixture.h"
#include "tests/core/swapping_mover.h"
#include "tests/sets/set_fixtures.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// The command line over the window's journal folder, run in `folder` (unless empty).
ProgramRun Quillory(const fs::path& state, const QStringList& arguments, const fs::path& folder = {}) {
  QProcess process;
  if (!folder.empty()) process.setWorkingDirectory(QString::fromStdString(folder.string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_STATE_HOME", QString::fromStdString(state.string()));
  process.setProcessEnvironment(environment);
  process.start(QUILLORY_CLI, arguments);
  process.waitForFinished(30000);
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

std::vector<std::string> Journals(const fs::path& state) {
  std::vector<std::string> journals;
  JournalsNewestFirst((state / "quillory" / "journal").string(), journals,
                      [](const std::string& message) { ADD_FAILURE() << message; });
  return journals;
}

class WindowJournalTest : public WindowTest {
 protected:
  // Two files renamed by the window with the format %2.
  void RenameTwo() {
    OpenWindow();
    DropFiles({AddSpc("a.spc", {.song = "One"}), AddSpc("b.spc", {.song = "Two"})});
    TypeFormat("%2");
    QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
    ASSERT_EQ(FileNames(folder.Path()), (Names{"One.spc", "Two.spc"}));
  }
};

// The window's batch is the command line's: history lists it, undo takes it back whole.
TEST_F(WindowJournalTest, ARenameIsInTheHistoryAndUndoTakesItBack) {
  RenameTwo();
  ASSERT_EQ(Journals(state.Path()).size(), 1u);
  ProgramRun history = Quillory(state.Path(), {"history", "--json"});
  EXPECT_EQ(history.status, 0) << history.err;
  EXPECT_NE(history.out.find("\"moved\":2"), std::string::npos) << history.out;
  EXPECT_NE(history.out.find("\"undone\":false"), std::string::npos) << history.out;

  ProgramRun undo = Quillory(state.Path(), {"undo"}, folder.Path());
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc", "b.spc"}));
  history = Quillory(state.Path(), {"history", "--json"});
  EXPECT_NE(history.out.find("\"undone\":true"), std::string::npos) << history.out;
}

// The batch is told by the folder that holds its files, not the one the window was started
// in: history shows where it happened, and undo there takes it back.
TEST_F(WindowJournalTest, ABatchIsToldByTheFilesCommonFolder) {
  OpenWindow();
  fs::create_directories(folder.Path() / "x" / "deep");
  fs::create_directories(folder.Path() / "y");
  const std::string a = AddSpc("x/deep/a.spc", {.song = "One"});
  const std::string b = AddSpc("y/b.spc", {.song = "Two"});
  DropFiles({a, b});
  TypeFormat("%2");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  ProgramRun history = Quillory(state.Path(), {"history", "--json"}, state.Path());
  EXPECT_NE(history.out.find("\"folder\":\"" + folder.Path().string() + "\""), std::string::npos) << history.out;
  EXPECT_EQ(Quillory(state.Path(), {"undo"}, state.Path()).status, 1);  // made elsewhere
  ProgramRun undo = Quillory(state.Path(), {"undo"}, folder.Path());
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_TRUE(fs::exists(a));
  EXPECT_TRUE(fs::exists(b));
}

// Ctrl+Z takes back the window's last batch through the same undo, previews the files
// again under their old names, and history shows the batch undone.
TEST_F(WindowJournalTest, CtrlZTakesBackTheLastRenameAndRefreshesTheList) {
  RenameTwo();
  EXPECT_EQ(Rows(), TextRows{});
  EXPECT_TRUE(window->NewListMenu()->actions().front()->isEnabled());
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc", "b.spc"}));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "One.spc"}, {"b.spc", "Two.spc"}}));
  EXPECT_TRUE(window->RenameButtonWidget().isEnabled());
  EXPECT_EQ(window->StatusLine().text(), "2 moved back, 0 left");  // the command line's words
  ProgramRun history = Quillory(state.Path(), {"history", "--json"});
  EXPECT_NE(history.out.find("\"undone\":true"), std::string::npos) << history.out;

  // Nothing of the window's is left; the menu's entry says so too.
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  QAction* undo = menu->actions().front();
  EXPECT_EQ(undo->text(), "Undo last rename");
  EXPECT_FALSE(undo->isEnabled());
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  ASSERT_EQ(FileNames(folder.Path()), (Names{"One.spc", "Two.spc"}));
  window->NewListMenu()->actions().front()->trigger();
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc", "b.spc"}));
}

// In the box, Ctrl+Z undoes the typing, not the rename.
TEST_F(WindowJournalTest, CtrlZInTheBoxUndoesTyping) {
  RenameTwo();
  TypeFormat("%3");
  QTest::keySequence(&window->FormatEdit(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"One.spc", "Two.spc"}));
}

// Where no journal can be written the window renames nothing and says why; the rows and
// the button stay as they were.
TEST_F(WindowJournalTest, ARenameWithoutAJournalIsRefusedBeforeAnyMove) {
  WriteFile(state.Path() / "quillory", "a file where the folder would be");
  OpenWindow();
  DropFiles({AddSpc("a.spc", {.song = "One"})});
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc"}));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "One.spc"}}));
  EXPECT_TRUE(window->RenameButtonWidget().isEnabled());
  std::string status = window->StatusLine().text().toStdString();
  EXPECT_EQ(status.rfind("Nothing was renamed: cannot write the journal in " +
                             (state.Path() / "quillory" / "journal").string() + ": ", 0),
            0u) << status;

  qunsetenv("XDG_STATE_HOME");
  QByteArray home = qgetenv("HOME");
  qunsetenv("HOME");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  qputenv("HOME", home);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc"}));
  EXPECT_EQ(window->StatusLine().text(),
            "Nothing was renamed: neither XDG_STATE_HOME nor HOME names a folder for the journal");
}

// A file changed since the rename is left where it is, and the line says why.
TEST_F(WindowJournalTest, UndoLeavesAFileChangedSinceAndTellsWhy) {
  RenameTwo();
  fs::remove(folder.Path() / "Two.spc");
  WriteFile(folder.Path() / "Two.spc", "another file");
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"Two.spc", "a.spc"}));
  EXPECT_EQ(window->StatusLine().text(),
            "1 moved back, 1 left (not the file the rename moved)");
}

// A file replaced by another after the drop is not renamed under the tags it no longer
// holds: its row fails, and says why.
TEST_F(WindowJournalTest, AFileReplacedSinceTheDropKeepsItsName) {
  SwapAfterFirstMove swapping(mover, [&] {
    WriteFile(folder.Path() / "text", "a text file now");
    fs::rename(folder.Path() / "text", folder.Path() / "b.spc");
  });
  windowMover = &swapping;
  OpenWindow();
  DropFiles({AddSpc("a.spc", {.song = "One"}), AddSpc("b.spc", {.song = "Two"})});
  TypeFormat("%2");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"One.spc", "b.spc"}));
  EXPECT_NE(window->StatusLine().text().toStdString().find("the file changed since it was read"), std::string::npos)
      << window->StatusLine().text().toStdString();
}

// The two filing settings of the context menu: a stale playlist beside the songs gets their
// new names, a fresh one is written after the folder; undo brings back every byte.
TEST_F(WindowJournalTest, ARenameFilesThePlaylistsAlongAndUndoTakesThemBack) {
  OpenWindow();
  const std::string a = AddSpc("a.spc", {.song = "One"});
  const std::string b = AddSpc("b.spc", {.song = "Two"});
  WriteFile(folder.Path() / "list.m3u", "#EXTM3U\nb.spc\na.spc\n");
  WriteFile(folder.Path() / "cover.jpg", "cover");
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  for (const char* text : {kMenuCompanions, kMenuPlaylist}) {
    QAction* action = MenuAction(*menu, QString::fromLatin1(text));
    ASSERT_NE(action, nullptr) << text;
    EXPECT_FALSE(action->isChecked());
    action->trigger();
  }
  EXPECT_TRUE(window->Filing().companions && window->Filing().playlist);
  DropFiles({a, b});
  TypeFormat("%2");
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  const std::string playlist = folder.Path().filename().string() + ".m3u8";
  EXPECT_EQ(FileNames(folder.Path()), (Names{"One.spc", "Two.spc", "cover.jpg", "list.m3u", playlist}));
  EXPECT_EQ(ReadFile(folder.Path() / "list.m3u"), "#EXTM3U\nTwo.spc\nOne.spc\n");
  EXPECT_EQ(ReadFile(folder.Path() / playlist),
            "#EXTM3U\n#EXTINF:130,One\nOne.spc\n#EXTINF:130,Two\nTwo.spc\n");

  ProgramRun undo = Quillory(state.Path(), {"undo"}, folder.Path());
  EXPECT_EQ(undo.status, 0) << undo.err << undo.out;
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc", "b.spc", "cover.jpg", "list.m3u"}));
  EXPECT_EQ(ReadFile(folder.Path() / "list.m3u"), "#EXTM3U\nb.spc\na.spc\n");
}

}  // namespace

namespace {

// A dropped set is a row a member; Rename unpacks it beside the set, journaled, and Ctrl+Z
// takes the files back; the set itself never changes.
TEST_F(WindowJournalTest, ADroppedSetIsUnpackedAndCtrlZTakesItBack) {
  OpenWindow();
  const std::string set = MakeZipSet(folder.Path(), "Game.zip",
                                     {{"ct-101.spc", SpcBytes({.song = "One"})}, {"ct-102.spc", SpcBytes({.song = "Two"})}});
  const std::string setBytes = ReadFile(set);
  DropFiles({set});
  TypeFormat("%2");
  EXPECT_EQ(Rows(), (TextRows{{"Game.zip/ct-101.spc", "One.spc"}, {"Game.zip/ct-102.spc", "Two.spc"}}));
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path() / "Game"), (Names{"One.spc", "Two.spc"}));
  EXPECT_TRUE(ReadFile(folder.Path() / "Game" / "One.spc") == SpcBytes({.song = "One"}));
  EXPECT_EQ(Rows(), TextRows{});
  ASSERT_EQ(Journals(state.Path()).size(), 1u);
  window->List().setFocus();
  QTest::keySequence(window.get(), QKeySequence::Undo);
  EXPECT_FALSE(fs::exists(folder.Path() / "Game"));
  EXPECT_TRUE(ReadFile(set) == setBytes);
}

}  // namespace
