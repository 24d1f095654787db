#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "tests/apps/qt/window_fixture.h"
#include "apps/qt/tidy_menu.h"
#include "tests/core/samples.h"
#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/renamer_dialog.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(WindowTest, OpensWithThePlaceholderRowAndTheStoredFormat) {
  CopyBounded(g_formatText, "%3 - %2", kFormatTextSize);
  OpenWindow();
  EXPECT_EQ(window->windowTitle(), "Quillory 3.2");
  QAbstractItemModel& model = *window->List().model();
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Original");
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Renamed");
  EXPECT_EQ(Rows(), (TextRows{{"", "Drag and drop files to rename"}}));
  EXPECT_EQ(window->FormatEdit().text(), "%3 - %2");
  EXPECT_FALSE(window->FormatEdit().isModified());
  EXPECT_FALSE(window->RenameButtonWidget().isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), &window->List());
}

// The rows are the dialog's own, for real files of every kind; URLs that are not local
// files are left out.
TEST_F(WindowTest, ADropOfTheSamplesShowsTheDialogsRows) {
  SKIP_WITHOUT_SAMPLES();
  OpenWindow();
  Names samples = SampleNames();
  ASSERT_GE(samples.size(), 15u);
  QList<QUrl> urls = FileUrls(samples);
  urls.insert(1, QUrl("https://example.com/music/a.spc"));
  urls.insert(3, QUrl("file://otherhost/music/b.spc"));
  DropOutcome outcome = DropUrls(*DropTarget(window->List()), urls);
  EXPECT_TRUE(outcome.accepted);
  TextRows rows = Rows();
  EXPECT_EQ(rows, RowsInMemory(samples, kDefaultFormat));
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      TextRows::value_type{"spctag-xid6.spc", "Hotaru no Hikari.spc"}),
            rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(),
                      TextRows::value_type{"spctag-text.spc", "* Not an SPC"}),
            rows.end());
  EXPECT_TRUE(window->RenameButtonWidget().isEnabled());
  for (int column = 0; column < 2; ++column) {
    EXPECT_GE(window->List().header()->sectionSize(column),
              window->List().header()->sectionSizeHint(column));
  }
}

// What file names must not hold goes from the new names as the code page has it: its
// hidden characters (a right-to-left override that would show "exe.spc" as "cps.exe"), its
// controls and the bytes it leaves undefined, as the dialog's logic takes them out.
TEST_F(WindowTest, NewNamesLoseTheCodePagesHiddenCharactersAndUndefinedBytes) {
  struct Case {
    const char* codePage;
    std::string song;
    std::string shown;  // UTF-8
  };
  const Case cases[] = {
      {"UTF-8", "\xE2\x80\xAEgnp.exe", "_gnp.exe.spc"},
      {"UTF-8", "a\xE2\x80\x8B" "b\xEF\xBB\xBF" "c", "a_b_c.spc"},
      {"WINDOWS-1252", "a\x7F" "b\x81" "c\xE9", "a_b_c\xC3\xA9.spc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    OpenWindow(c.codePage);
    std::string file = AddSpc("a.spc", {.song = c.song});
    DropFiles({file});
    TypeFormat("%2");
    QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
    EXPECT_EQ(Rows(), (TextRows{{"a.spc", c.shown}}));
    EXPECT_EQ(Rows(), RowsInMemory({file}, "%2"));
  }
}

// Files dropped anywhere reach the window, and a drop is never taken as a move: the file
// manager would delete what it dragged.
TEST_F(WindowTest, TakesEveryDropAsACopyWhereverItLands) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song"});
  for (QWidget* over : {static_cast<QWidget*>(&window->List()),
                        static_cast<QWidget*>(&window->FormatEdit()),
                        static_cast<QWidget*>(&window->RenameButtonWidget())}) {
    SCOPED_TRACE(over->metaObject()->className());
    EXPECT_EQ(DropTarget(*over), window.get());
  }
  DropOutcome outcome = DropUrls(*window, FileUrls({file}), Qt::MoveAction | Qt::CopyAction);
  EXPECT_EQ(outcome.action, Qt::CopyAction);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song.spc"}}));
  EXPECT_FALSE(DropUrls(*window, FileUrls({file}), Qt::MoveAction).accepted);
  EXPECT_TRUE(fs::exists(file));
}

// Links of a web page or of another machine are no files to rename: the drag is refused
// and the list stays as it was.
TEST_F(WindowTest, RefusesADragOfNoLocalFile) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song"});
  DropFiles({file});
  QList<QUrl> links{QUrl("https://example.com/music/b.spc"), QUrl("file://otherhost/music/c.spc")};
  EXPECT_FALSE(DropUrls(*window, links).accepted);
  EXPECT_FALSE(DropUrls(*window, {}).accepted);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song.spc"}}));
  EXPECT_TRUE(window->RenameButtonWidget().isEnabled());
}

// A folder stands for its regular files in name order; its subfolders are not walked.
TEST_F(WindowTest, ADroppedFolderStandsForItsFiles) {
  OpenWindow();
  fs::path album = folder.Path() / "album";
  fs::create_directories(album / "more");
  WriteFile(album / "b.spc", SpcBytes({.song = "Bee"}));
  WriteFile(album / "a.spc", SpcBytes({.song = "Ay"}));
  WriteFile(album / "more" / "c.spc", SpcBytes({.song = "Sea"}));
  std::string loose = AddSpc("z.spc", {.song = "Zed"});
  DropFiles({loose, album.string()});
  EXPECT_EQ(Rows(), (TextRows{{"z.spc", "Zed.spc"}, {"a.spc", "Ay.spc"}, {"b.spc", "Bee.spc"}}));
}

// A file manager escapes a name that is not UTF-8 byte by byte: that file is the one
// previewed and renamed, not the one its name would be with U+FFFD in place of the byte.
TEST_F(WindowTest, ANameThatIsNotUtf8StandsForItsOwnFile) {
  OpenWindow();
  std::string odd = AddSpc("a\xFF.spc", {.song = "Right"});
  AddSpc("a\xEF\xBF\xBD.spc", {.song = "Wrong"});
  QUrl url = QUrl::fromEncoded("file://" + QByteArray::fromStdString(odd).toPercentEncoding("/"));
  DropUrls(*window, {url});
  EXPECT_EQ(Rows(), (TextRows{{"a?.spc", "Right.spc"}}));
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"Right.spc", "a\xEF\xBF\xBD.spc"}));
}

TEST_F(WindowTest, EnterPreviewsWithTheTypedFormatWhereverTheFocusIs) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song", .game = "Game"});
  DropFiles({file});
  TypeFormat("%3");
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song.spc"}})) << "typing alone changes no row";
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Game.spc"}}));
  window->FormatEdit().setText("%2 (%3)");  // set, not typed: leaving the box won't refresh
  window->List().setFocus();
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Game.spc"}}));
  QTest::keyClick(&window->List(), Qt::Key_Enter);
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song (Game).spc"}}));
  EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, EnterBeforeAnyDropEmptiesTheList) {
  OpenWindow();
  QTest::keyClick(&window->List(), Qt::Key_Return);
  EXPECT_EQ(Rows(), TextRows{});
  EXPECT_FALSE(window->RenameButtonWidget().isEnabled());
}

TEST_F(WindowTest, LeavingTheBoxAfterAChangePreviewsOnce) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song", .game = "Game"});
  DropFiles({file});
  TypeFormat("%3");
  window->List().setFocus();
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Game.spc"}}));
  EXPECT_FALSE(window->FormatEdit().isModified());
}

// Nothing is replaced: the second file's new name is taken, so it and its row stay.
TEST_F(WindowTest, RenamesInTheFoldersWithoutReplacingAnything) {
  OpenWindow();
  std::string first = AddSpc("a.spc", {.song = "One"});
  std::string second = AddSpc("b.spc", {.song = "Two"});
  WriteFile(folder.Path() / "Two.spc", "keep");
  DropFiles({first, second});
  TypeFormat("%2");
  // The click takes the focus first, so the typed format is previewed before the rename.
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  EXPECT_EQ(FileNames(folder.Path()), (Names{"One.spc", "Two.spc", "b.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "Two.spc"), "keep");
  EXPECT_EQ(ReadFile(folder.Path() / "b.spc"), SpcBytes({.song = "Two"}));
  EXPECT_EQ(Rows(), (TextRows{{"b.spc", "Two.spc"}}));
  EXPECT_FALSE(window->RenameButtonWidget().isEnabled());
}

// Holds the thread that converts one text until the test lets it go on (or a while has
// passed, should the test fail before): the load at the name of one file, or (`atNewName`)
// the loading thread at a new name of the list it made, as it plans the rows' moves.
class HoldingCodec : public SameNameCodec {
 public:
  explicit HoldingCodec(std::string held, bool atNewName = false)
      : held_(std::move(held)), atNewName_(atNewName), released_(release_.get_future().share()) {}
  std::string ToEngine(const std::string& name) override {
    if (!atNewName_) Hold(name);
    return name;
  }
  std::string ToFileSystem(const std::string& text) override {
    if (atNewName_) Hold(text);
    return text;
  }
  bool Reached() const { return reached_; }
  void Release() { release_.set_value(); }

 private:
  void Hold(const std::string& text) {
    if (text != held_) return;
    reached_ = true;
    released_.wait_for(std::chrono::seconds(10));
  }

  std::string held_;
  bool atNewName_;
  std::atomic<bool> reached_ = false;
  std::promise<void> release_;
  std::shared_future<void> released_;
};

TEST_F(WindowTest, StaysResponsiveAndTakesNoCommandWhileADropLoads) {
  std::string held = folder.Name("held.spc");
  auto holding = std::make_unique<HoldingCodec>(held);
  HoldingCodec& load = *holding;
  OpenWindow("WINDOWS-1252", std::move(holding));
  std::string file = AddSpc("a.spc", {.song = "One", .game = "Game"});
  DropFiles({file});
  ASSERT_TRUE(window->RenameButtonWidget().isEnabled());

  DropUrls(*window, FileUrls({file, held}), Qt::CopyAction, false);
  EXPECT_TRUE(window->IsLoading());
  EXPECT_FALSE(window->RenameButtonWidget().isEnabled());
  QTest::mouseClick(&window->RenameButtonWidget(), Qt::LeftButton);
  TypeFormat("%3");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  window->List().setFocus();
  EXPECT_FALSE(DropUrls(*window, FileUrls({file}), Qt::CopyAction, false).accepted);
  window->close();
  QTest::qWait(20);  // the window's loop runs meanwhile
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->IsLoading());
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "One.spc"}}));

  load.Release();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Game.spc"}, {"held.spc", "* Not an SPC"}}));
  EXPECT_FALSE(window->isVisible()) << "the close asked for during the load";
  EXPECT_STREQ(g_formatText, "%3");
  EXPECT_EQ(FileNames(folder.Path()), (Names{"a.spc"}));
}

// The list goes on showing the last drop's rows, whole, while the next drop's list is made
// on the loading thread (its files read, its names written), until it is swapped in.
TEST_F(WindowTest, TheLastDropsRowsStayWholeWhileTheNextListIsMade) {
  auto holding = std::make_unique<HoldingCodec>("Held.spc", true);
  HoldingCodec& hold = *holding;
  OpenWindow("WINDOWS-1252", nullptr, false, std::move(holding));
  DropFiles({AddSpc("a.spc", {.song = "One"}), AddSpc("b.spc", {.song = "Two"})});
  const TextRows first{{"a.spc", "One.spc"}, {"b.spc", "Two.spc"}};
  ASSERT_EQ(Rows(), first);

  DropUrls(*window, FileUrls({AddSpc("c.spc", {.song = "Held"})}), Qt::CopyAction, false);
  ASSERT_TRUE(QTest::qWaitFor([&hold] { return hold.Reached(); }, 10000));
  ASSERT_TRUE(window->IsLoading());
  window->List().viewport()->grab();  // painted
  EXPECT_EQ(Rows(), first);

  hold.Release();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"c.spc", "Held.spc"}}));
}

// Converts as the file system's names are, and notes a conversion asked from any thread
// but the one it was made on (a codec of a code page keeps a state); another thread may
// have a codec of its own.
class OneThreadCodec : public SameNameCodec {
 public:
  std::string ToEngine(const std::string& name) override {
    Note();
    return name;
  }
  std::string ToFileSystem(const std::string& text) override {
    Note();
    return text;
  }
  bool ConvertsOnAnyThread() const override { return false; }
  std::unique_ptr<NameCodec> NewForThread() override { return std::make_unique<SameNameCodec>(); }
  bool UsedElsewhere() const { return usedElsewhere_; }

 private:
  void Note() {
    if (std::this_thread::get_id() != madeOn_) usedElsewhere_ = true;
  }
  std::thread::id madeOn_ = std::this_thread::get_id();
  std::atomic<bool> usedElsewhere_ = false;
};

// The loading thread makes its list with a codec of its own: the window's converts what
// the list shows meanwhile, and what is typed, on the window's thread alone.
TEST_F(WindowTest, TheLoadingThreadNeverConvertsWithTheWindowsCodec) {
  auto shown = std::make_unique<OneThreadCodec>();
  OneThreadCodec& windowCodec = *shown;
  OpenWindow("WINDOWS-1252", nullptr, false, std::move(shown));
  std::vector<std::string> files{AddSpc("a.spc", {.song = "One", .game = "Game"}),
                                 AddSpc("b.spc", {.song = "One", .game = "Game"})};
  DropFiles(files);  // a clash: the rows' moves planned
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "One.spc"}, {"b.spc", "One.spc"}}));
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  MenuAction(*menu, "File into folders from '/' in the format")->trigger();
  TypeFormat("%3/%2");
  QTest::keyClick(&window->FormatEdit(), Qt::Key_Return);
  DropFiles(files);  // planned into folders
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Game/One.spc"}, {"b.spc", "Game/One.spc"}}));
  EXPECT_FALSE(windowCodec.UsedElsewhere());
}

// The loading thread makes the names with the tidy names of its start: a choice made while
// it runs is in the list once the load is done.
TEST_F(WindowTest, ATidyChoiceMadeWhileADropLoadsShapesItsNames) {
  std::string held = folder.Name("held.spc");
  auto holding = std::make_unique<HoldingCodec>(held);
  HoldingCodec& load = *holding;
  OpenWindow("WINDOWS-1252", std::move(holding));
  std::string file = AddSpc("a.spc", {.song = "loud   song"});
  DropUrls(*window, FileUrls({file, held}), Qt::CopyAction, false);
  ASSERT_TRUE(window->IsLoading());
  std::unique_ptr<QMenu> menu = window->NewListMenu();
  MenuAction(*menu, kTrimAction)->trigger();
  load.Release();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "loud song.spc"}, {"held.spc", "* Not an SPC"}}));
}

// A long load says in the status line how far it is, while the window goes on answering.
TEST_F(WindowTest, ALongLoadTellsHowFarItIsInTheStatusLine) {
  std::vector<std::string> files;
  for (int i = 0; i < 300; ++i) files.push_back(AddSpc(std::to_string(1000 + i) + ".spc", {.song = "Song"}));
  auto holding = std::make_unique<HoldingCodec>(files.front());  // loaded last
  HoldingCodec& load = *holding;
  OpenWindow("WINDOWS-1252", std::move(holding));
  DropUrls(*window, FileUrls(files), Qt::CopyAction, false);
  EXPECT_TRUE(window->IsLoading());
  EXPECT_TRUE(window->StatusLine().text().startsWith("Reading the files"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return window->StatusLine().text().endsWith(" of 300"); }, 10000))
      << window->StatusLine().text().toStdString();
  EXPECT_TRUE(window->IsLoading());
  load.Release();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->IsLoading(); }, 10000));
  QTest::qWait(150);  // a progress told late is not shown over the outcome
  EXPECT_EQ(window->StatusLine().text().toStdString(),
            "300 rows want a new name that another row or an existing file has; the first row wins");
}

TEST_F(WindowTest, EscapeDoesNothing) {
  OpenWindow();
  std::string file = AddSpc("a.spc", {.song = "Song"});
  DropFiles({file});
  TypeFormat("%2 x");
  for (QWidget* focused : {static_cast<QWidget*>(&window->FormatEdit()),
                           static_cast<QWidget*>(&window->List())}) {
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Escape);
  }
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Rows(), (TextRows{{"a.spc", "Song x.spc"}}));
  EXPECT_EQ(window->FormatEdit().text(), "%2 x");
  EXPECT_STREQ(g_formatText, kDefaultFormat);
}

TEST_F(WindowTest, ClosingKeepsTheTypedFormatEvenUnpreviewed) {
  OpenWindow();
  TypeFormat("%4 - %2");
  window->close();
  EXPECT_STREQ(g_formatText, "%4 - %2");
  window->show();
  TypeFormat("");
  window->close();
  EXPECT_STREQ(g_formatText, "");
}

// The box holds 63 characters of the tags' code page, however many bytes Qt counts.
TEST_F(WindowTest, TheBoxHoldsAtMost63CharactersOfTheCodePage) {
  struct Case {
    const char* codePage;
    std::string typed;
    std::size_t kept;  // characters
  } cases[] = {
      {"WINDOWS-1252", std::string(70, 'x'), 63},
      {"WINDOWS-1252", std::string(70, 'x') + "\xC3\xA9", 63},
      {"SHIFT_JIS", "", 0},  // filled below: 40 characters of two bytes each
  };
  for (int i = 0; i < 40; ++i) cases[2].typed += "\xE3\x81\x82";  // HIRAGANA A
  cases[2].kept = 31;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codePage);
    OpenWindow(c.codePage);
    TypeFormat(c.typed);
    EXPECT_EQ(static_cast<std::size_t>(window->FormatEdit().text().size()), c.kept);
    window->close();
    EXPECT_LE(std::strlen(g_formatText), 63u);
    window.reset();
  }
}

}  // namespace
