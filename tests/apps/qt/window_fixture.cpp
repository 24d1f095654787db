/*
 * Drives a real RenamerWindow by the events a user would cause and reads its list back as text, to
 * be compared with the same drop run over in-memory ports. One QApplication serves all tests,
 * while the format text and the file list are global and so are reset around each test. OpenWindow
 * has to come before dropping, typing or reading rows, which use the window or its codec without a
 * check.
 */
#include "tests/apps/qt/window_fixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "format/format_new_name.h"
#include "format/strings.h"
#include "system/platform.h"
#include "system/posix/code_page_codec.h"
#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/renamer_dialog.h"

using namespace quillory;

namespace fs = std::filesystem;

namespace {

// One application for every test, on the offscreen platform unless one is chosen.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // The platform is chosen as QApplication is constructed, so the variable must be set before
    // that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { application_.reset(); }

 private:
  // QApplication keeps references to argc and argv, so they are members declared ahead of it and
  // outlive it.
  int argc_ = 1;
  char name_[16] = "quillory_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

// Registered during static initialization, before the tests run; GoogleTest owns and deletes the
// environment.
[[maybe_unused]] auto* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

void WindowTest::SetUp() {
  CopyString(g_formatText, kDefaultFormat);
  qputenv("XDG_STATE_HOME", QByteArray::fromStdString(state.Path().string()));
}

void WindowTest::TearDown() {
  window.reset();  // frees the file list
  FreeFileList();
}

void WindowTest::OpenWindow(const char* codePage, std::unique_ptr<NameCodec> load, bool subfolders,
                            std::unique_ptr<NameCodec> shown) {
  codec = shown ? std::move(shown) : OpenCodePageCodec(EngineCodePage(codePage).c_str());
  // The loading codec is separate from the window's own, so a test can replace or hold one without
  // touching the other.
  loadCodec = load ? std::move(load) : OpenCodePageCodec(EngineCodePage(codePage).c_str());
  ASSERT_NE(codec, nullptr);
  ASSERT_NE(loadCodec, nullptr);
  window = std::make_unique<RenamerWindow>(*codec, *loadCodec, *windowMover, WindowOptions{codePage, subfolders});
  window->show();
  window->activateWindow();
  // Focus and key events count on an active window, and activation comes only as events are
  // processed.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

QWidget* WindowTest::DropTarget(QWidget& widget) {
  QWidget* window = widget.window();
  QPoint centre = widget.mapTo(window, widget.rect().center());
  // childAt gives the innermost child, or null where the point is on the window's bare surface.
  // From there the search climbs to the first widget that accepts drops, and ends with null if
  // none does.
  QWidget* target = window->childAt(centre);
  if (target == nullptr) target = window;
  while (target != nullptr && !target->acceptDrops()) target = target->parentWidget();
  return target;
}

DropOutcome WindowTest::DropUrls(QWidget& target, const QList<QUrl>& urls,
                                 Qt::DropActions offered, bool waitForLoad) {
  QMimeData data;
  data.setUrls(urls);
  QPoint at = target.rect().center();
  QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &enter);
  // A refused drag gets no drop event; the outcome stays at its defaults, not accepted and
  // IgnoreAction.
  if (!enter.isAccepted()) return {};
  QDropEvent drop(at, offered, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&target, &drop);
  auto* renamer = dynamic_cast<RenamerWindow*>(target.window());
  // With waitForLoad false the call returns while the files may still be loading, so a test can
  // look at the window in that state.
  if (waitForLoad && renamer != nullptr) {
    EXPECT_TRUE(QTest::qWaitFor([renamer] { return !renamer->IsLoading(); }, 10000));
  }
  return {drop.isAccepted(), drop.dropAction()};
}

DropOutcome WindowTest::DropFiles(const std::vector<std::string>& fullNames) {
  return DropUrls(*window, FileUrls(fullNames));
}

TextRows WindowTest::Rows() {
  TextRows rows;
  QAbstractItemModel* model = window->List().model();
  for (int row = 0; row < model->rowCount(); ++row) {
    rows.emplace_back(model->index(row, 0).data().toString().toStdString(),
                      model->index(row, 1).data().toString().toStdString());
  }
  return rows;
}

// Needs an open window's codec: it goes into the ports and turns the rows back into file system
// text. The rows are copied out before the file list is freed.
TextRows WindowTest::RowsInMemory(const std::vector<std::string>& fullNames, const char* format) {
  MemoryNameTable table;
  MemoryFormatBox box;
  MemoryRenameButton button;
  MemoryDrop drop(fullNames);
  DialogPorts ports{table, box, button, mover, *codec};
  box.SetText(format);
  OnDrop(ports, drop);
  TextRows rows;
  for (const MemoryRow& row : table.Rows()) {
    rows.emplace_back(codec->ToFileSystem(row.column0), codec->ToFileSystem(row.column1));
  }
  FreeFileList();
  return rows;
}

// Keys are sent instead of calling setText, so the box counts as modified. An empty text just
// leaves it cleared.
void WindowTest::TypeFormat(const std::string& text) {
  QLineEdit& edit = window->FormatEdit();
  edit.setFocus();
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  // QTest types ASCII only; other characters come as the keyboard sends them, as text.
  for (QChar character : QString::fromStdString(text)) {
    // The loop goes by UTF-16 units, not bytes: the two UTF-8 bytes C3 A9 are one unit, U+00E9,
    // sent as a single key press.
    if (character.unicode() < 0x80) {
      QTest::keyClick(&edit, character.toLatin1());
    } else {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
      QApplication::sendEvent(&edit, &press);
    }
  }
}

std::string WindowTest::AddSpc(const std::string& fileName, const SpcText& text) {
  WriteFile(folder.Path() / fileName, SpcBytes(text));
  return folder.Name(fileName);
}

// Searches depth first and the first match wins; an entry's own text is compared before its
// submenu is entered.
QAction* MenuAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
    if (action->menu() != nullptr) {
      if (QAction* inner = MenuAction(*action->menu(), text)) return inner;
    }
  }
  return nullptr;
}

QList<QUrl> FileUrls(const std::vector<std::string>& fullNames) {
  QList<QUrl> urls;
  for (const std::string& name : fullNames) {
    // fromStdString reads the name as UTF-8, so a name with other bytes needs a percent-encoded
    // URL instead.
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(name)));
  }
  return urls;
}

std::vector<std::string> SampleNames() {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(QUILLORY_SAMPLES_DIR)) {
    if (item.path().extension() == ".spc") names.push_back(item.path().string());
  }
  // Directory iteration has no set order; sorting makes the rows the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}
