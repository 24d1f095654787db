#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QUrl>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "system/posix/no_replace_mover.h"
#include "tests/core/spc_files.h"
#include "apps/qt/renamer_window.h"

using namespace quillory;

using TextRows = std::vector<std::pair<std::string, std::string>>;

// What a drop event left behind.
struct DropOutcome {
  bool accepted = false;
  Qt::DropAction action = Qt::IgnoreAction;
};

// The window on the offscreen platform, shown and active, with real files in a temporary
// folder; tag texts in Windows-1252 unless a test opens another code page. Journals go to
// a folder of the test's own.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // `load` (if given) is the codec the drop's files are loaded with, `shown` the one of the
  // window's own.
  void OpenWindow(const char* codePage = "WINDOWS-1252", std::unique_ptr<NameCodec> load = nullptr,
                  bool subfolders = false, std::unique_ptr<NameCodec> shown = nullptr);

  // The widget that takes a drop at `widget`'s centre, found as Qt finds it.
  static QWidget* DropTarget(QWidget& widget);
  // Drags the URLs over `target` and drops them there, as a file manager does, then waits
  // until the window has loaded them.
  static DropOutcome DropUrls(QWidget& target, const QList<QUrl>& urls,
                              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction,
                              bool waitForLoad = true);
  DropOutcome DropFiles(const std::vector<std::string>& fullNames);
  // The list's rows as the window shows them (UTF-8).
  TextRows Rows();
  // The rows the dialog's logic gives for the same drop over in-memory ports.
  TextRows RowsInMemory(const std::vector<std::string>& fullNames, const char* format);
  void TypeFormat(const std::string& text);  // replaces the box's text as the user types
  std::string AddSpc(const std::string& fileName, const SpcText& text);

  TempFolder folder;
  TempFolder state;  // XDG_STATE_HOME: the journals of the window's renames
  std::unique_ptr<NameCodec> codec;
  std::unique_ptr<NameCodec> loadCodec;
  NoReplaceMover mover;
  FileMover* windowMover = &mover;  // the one the window is opened with
  std::unique_ptr<RenamerWindow> window;
};

QList<QUrl> FileUrls(const std::vector<std::string>& fullNames);
// The action of a menu (or of one of its submenus) that reads `text`; null when none does.
QAction* MenuAction(QMenu& menu, const QString& text);
std::vector<std::string> SampleNames();  // the full names of every sample, in name order
