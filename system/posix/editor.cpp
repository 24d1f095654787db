#include "system/editor.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "system/command_words.h"

extern char** environ;

namespace quillory {

namespace {

// While the editor runs, the terminal's Ctrl+C and Ctrl+\ reach it (its process group is
// ours) and must not end this program, which is waiting to read the list back.
class IgnoredInterrupts {
 public:
  IgnoredInterrupts() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &interrupt_);
    sigaction(SIGQUIT, &ignore, &quit_);
  }
  ~IgnoredInterrupts() {
    sigaction(SIGINT, &interrupt_, nullptr);
    sigaction(SIGQUIT, &quit_, nullptr);
  }
  IgnoredInterrupts(const IgnoredInterrupts&) = delete;
  IgnoredInterrupts& operator=(const IgnoredInterrupts&) = delete;

 private:
  struct sigaction interrupt_ {};
  struct sigaction quit_ {};
};

// The terminal, for an editor whose standard input or output this program's caller sent
// elsewhere (`quillory edit . > rows.txt`): the editor talks to the user, the rows go to the
// file. Without a controlling terminal it gets the streams as they are.
class TerminalStreams {
 public:
  TerminalStreams() {
    posix_spawn_file_actions_init(&actions_);
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return;
    terminal_ = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (terminal_ < 0) return;
    for (int stream : {STDIN_FILENO, STDOUT_FILENO}) {
      if (!isatty(stream)) posix_spawn_file_actions_adddup2(&actions_, terminal_, stream);
    }
  }
  ~TerminalStreams() {
    posix_spawn_file_actions_destroy(&actions_);
    if (terminal_ >= 0) close(terminal_);
  }
  TerminalStreams(const TerminalStreams&) = delete;
  TerminalStreams& operator=(const TerminalStreams&) = delete;
  const posix_spawn_file_actions_t* Actions() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  int terminal_ = -1;
};

}  // namespace

EditorRun RunEditor(const std::string& command, const std::string& file) {
  EditorRun run;
  std::vector<std::string> words;
  if (!SplitCommandWords(command, words, run.error)) {
    run.error = "the editor's command '" + command + "' cannot be run: " + run.error;
    return run;
  }
  words.push_back(file);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The editor gets the signals as a program started from the shell would: this program
  // ignores a closed pipe's and, while it waits, the terminal's interrupts.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int signal : {SIGINT, SIGQUIT, SIGPIPE}) sigaddset(&defaults, signal);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  IgnoredInterrupts ignored;
  TerminalStreams streams;
  pid_t child = 0;
  int spawned = posix_spawnp(&child, argv[0], streams.Actions(), &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    run.error = "cannot start the editor '" + words.front() + "': " + std::strerror(spawned);
    return run;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      run.error = std::string("cannot wait for the editor: ") + std::strerror(errno);
      return run;
    }
  }
  if (WIFSIGNALED(status)) {
    run.how = EditorRun::kKilled;
    run.status = WTERMSIG(status);
  } else {
    run.how = EditorRun::kExited;
    run.status = WEXITSTATUS(status);
  }
  return run;
}

}  // namespace quillory
