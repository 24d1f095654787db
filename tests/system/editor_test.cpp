#include "system/editor.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "system/journal_file.h"
#include "system/temporary_file.h"
#include "tests/system/new_temp_folder.h"

namespace {
using namespace quillory;

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Editor, VisualThenEditorThenVi) {
  using Variables = std::map<std::string, const char*>;
  auto chosen = [](Variables variables) {
    return EditorCommand([&](const char* name) {
      auto found = variables.find(name);
      return found == variables.end() ? nullptr : found->second;
    });
  };
  EXPECT_EQ(chosen({}), "vi");
  EXPECT_EQ(chosen({{"EDITOR", "nano"}}), "nano");
  EXPECT_EQ(chosen({{"EDITOR", "nano"}, {"VISUAL", "code --wait"}}), "code --wait");
  EXPECT_EQ(chosen({{"EDITOR", "nano"}, {"VISUAL", ""}}), "nano");
  EXPECT_EQ(chosen({{"EDITOR", ""}}), "vi");
}

// The temporary file is new, its owner's alone, in $TMPDIR, and holds the bytes.
TEST(Editor, TemporaryFileOfTheOwnerAloneInTmpdir) {
  const std::filesystem::path folder = NewTempFolder("quillory-temporary");
  const char* before = std::getenv("TMPDIR");
  std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", (folder.string() + "/").c_str(), 1);
  umask(0);  // the mode is the file's own, whatever the umask
  std::string first, second, error;
  ASSERT_TRUE(WriteTemporaryFile("quillory-edit-", ".txt", "1\tname.spc\n", first, error)) << error;
  ASSERT_TRUE(WriteTemporaryFile("quillory-edit-", ".txt", "", second, error)) << error;
  umask(022);
  EXPECT_NE(first, second);
  EXPECT_EQ(std::filesystem::path(first).parent_path(), folder);
  EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("quillory-edit-", 0), 0u);
  EXPECT_EQ(std::filesystem::path(first).extension(), ".txt");
  struct stat status;
  ASSERT_EQ(lstat(first.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(Contents(first), "1\tname.spc\n");
  EXPECT_TRUE(RemoveTemporaryFile(first, error));
  EXPECT_TRUE(RemoveTemporaryFile(second, error));
  EXPECT_FALSE(std::filesystem::exists(first));
  // A relative TMPDIR names no one folder: the system's own is taken.
  setenv("TMPDIR", "relative", 1);
  ASSERT_TRUE(WriteTemporaryFile("quillory-edit-", ".txt", "x", first, error)) << error;
  EXPECT_EQ(first.rfind("/tmp/quillory-edit-", 0), 0u);
  RemoveTemporaryFile(first, error);
  setenv("TMPDIR", (folder.string() + "/missing").c_str(), 1);
  EXPECT_FALSE(WriteTemporaryFile("quillory-edit-", ".txt", "x", first, error));
  EXPECT_EQ(error, "No such file or directory");
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  std::filesystem::remove_all(folder);
}

// The editor runs as a program of its own words with the file as the last, never through
// a shell that a file name could command; how it ended is told.
TEST(Editor, RunsTheWordsOnTheFileAndTellsHowItEnded) {
  const std::filesystem::path folder = NewTempFolder("quillory-editor");
  const std::string file = (folder / "list; touch pwned.txt").string();
  std::ofstream(file) << "before\n";
  EditorRun run = RunEditor("sh -c 'printf \"%s|\" \"$0\" >> \"$0\"; printf after >> \"$0\"'", file);
  EXPECT_EQ(run.how, EditorRun::kExited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Contents(file), "before\n" + file + "|after");
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned.txt"));

  run = RunEditor("sh -c 'exit 3'", file);
  EXPECT_EQ(run.how, EditorRun::kExited);
  EXPECT_EQ(run.status, 3);

  // The editor gets the terminal's interrupt as its own (here it sends one to itself).
  run = RunEditor("sh -c 'kill -INT $$'", file);
  EXPECT_EQ(run.how, EditorRun::kKilled);
  EXPECT_EQ(run.status, SIGINT);

  run = RunEditor("quillory-no-such-editor --x", file);
  EXPECT_EQ(run.how, EditorRun::kNotStarted);
  EXPECT_EQ(run.error, "cannot start the editor 'quillory-no-such-editor': No such file or directory");

  run = RunEditor("vi; touch pwned.txt", file);
  EXPECT_EQ(run.how, EditorRun::kNotStarted);
  EXPECT_EQ(run.error,
            "the editor's command 'vi; touch pwned.txt' cannot be run: it holds ';', which only a shell would understand");
  std::filesystem::remove_all(folder);
}

// In a child of its own session, with or without a controlling terminal, its input from
// /dev/null and its output into a file: what the editor's input and output were.
std::string EditorStreams(const std::filesystem::path& folder, bool terminal) {
  const std::string file = (folder / "list.txt").string();
  pid_t child = fork();
  if (child == 0) {
    setsid();
    if (terminal) {
      int master = posix_openpt(O_RDWR | O_NOCTTY);
      if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(2);
      int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
      if (slave < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) _exit(3);
    }
    int in = open("/dev/null", O_RDONLY);
    int out = open((folder / "rows.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    EditorRun run = RunEditor("sh -c 't=none; [ -t 0 ] && [ -t 1 ] && t=terminal; echo $t > \"$0\"'", file);
    _exit(run.how == EditorRun::kExited && run.status == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return Contents(file);
}

// `quillory edit . > rows.txt`: the rows go to the file, the editor talks to the terminal.
TEST(Editor, GetsTheTerminalWhereTheCallerSentItsStreamsElsewhere) {
  const std::filesystem::path folder = NewTempFolder("quillory-editor-terminal");
  EXPECT_EQ(EditorStreams(folder, true), "terminal\n");
  EXPECT_EQ(EditorStreams(folder, false), "none\n");  // no terminal to give it: the streams as they are
  std::filesystem::remove_all(folder);
}

}  // namespace
