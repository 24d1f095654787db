/*
 * Checks how the GUI's command line is understood, first by calling the parser directly, then by
 * running the built program. The parser cases need no process, while the program cases compare
 * exit status and both output streams exactly. The last test reads the desktop entry as text,
 * since its Exec line decides what arguments a file manager passes.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <fstream>
#include <sstream>

#include "apps/qt/gui_arguments.h"

namespace {
using namespace quillory;

using Files = std::vector<std::string>;

TEST(GuiArguments, TakesFilesAndFoldersAndTheTwoQuestions) {
  struct Case {
    std::vector<std::string> arguments;
    GuiArguments::Action action;
    Files files;
    std::string wrong;
  } cases[] = {
      {{}, GuiArguments::kRun, {}, ""},
      {{"a.spc", "/music/b", "sub/c.spc"}, GuiArguments::kRun, {"/here/a.spc", "/music/b", "/here/sub/c.spc"}, ""},
      {{"--help", "a.spc"}, GuiArguments::kHelp, {}, ""},
      {{"a.spc", "-h"}, GuiArguments::kHelp, {}, ""},
      {{"--version"}, GuiArguments::kVersion, {}, ""},
      {{"--", "-style", "--help"}, GuiArguments::kRun, {"/here/-style", "/here/--help"}, ""},
      {{"-"}, GuiArguments::kRun, {"/here/-"}, ""},
      {{"a.spc", "-r"}, GuiArguments::kWrong, {}, "-r"},
      {{"--format=%2"}, GuiArguments::kWrong, {}, "--format=%2"},
      {{""}, GuiArguments::kRun, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    // Relative paths are joined to the second argument and absolute ones kept, so "sub/c.spc"
    // becomes "/here/sub/c.spc". After "--" even "--help" is a file, and an empty argument adds
    // none.
    GuiArguments parsed = ParseGuiArguments(c.arguments, "/here");
    EXPECT_EQ(parsed.action, c.action);
    // The file list is compared for a run only; the other outcomes promise nothing about it.
    if (c.action == GuiArguments::kRun) {
      EXPECT_EQ(parsed.files, c.files);
    }
    EXPECT_EQ(parsed.wrong, c.wrong);
  }
}

struct ProgramRun {
  int status = -1;
  std::string out, err;
};

// No display at all: a question is answered without a window.
ProgramRun Gui(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  // Forcing xcb overrides an inherited platform such as offscreen, which would start without a
  // display and hide a window system opened too early.
  environment.insert("QT_QPA_PLATFORM", "xcb");
  process.setProcessEnvironment(environment);
  process.start(QUILLORY_GUI, arguments);
  process.waitForFinished(30000);
  // An exit code means something only after a normal exit, so a crash becomes -1, which no
  // expectation accepts.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

TEST(GuiArguments, HelpAndVersionPrintAndEndWithoutAWindow) {
  ProgramRun help = Gui({"--help"});
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, GuiHelpText());
  // Searching backwards from position 0 can match only there, making this a test of the beginning.
  EXPECT_EQ(help.out.rfind("Usage: quillory-gui [FILE|FOLDER]...\n", 0), 0u);
  ProgramRun version = Gui({"--version"});
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, std::string("quillory-gui ") + QUILLORY_VERSION + "\n");
  ProgramRun wrong = Gui({"-x"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.out, "");
  EXPECT_EQ(wrong.err, "quillory-gui: unknown option -x (try quillory-gui --help)\n");
}

// A file manager opens files with the program by its entry's Exec line.
TEST(GuiArguments, TheDesktopEntryPassesTheFiles) {
  std::ifstream entry(QUILLORY_DESKTOP_ENTRY);
  std::stringstream text;
  text << entry.rdbuf();
  // The newlines on both sides demand the whole line; %F stands for a list of files, each its own
  // argument.
  EXPECT_NE(text.str().find("\nExec=quillory-gui %F\n"), std::string::npos);
  EXPECT_NE(text.str().find("\nMimeType="), std::string::npos);
}

}  // namespace
