/*
 * Runs the built program as a child process for the end-to-end tests and hands back its exit
 * status and what it wrote. The blocking runs keep the standard streams in a temporary folder,
 * start the child through Spawn, wait in WaitBounded and only then read the stream files; the
 * terminal run forks by itself and reads a pseudo-terminal instead. StartQuillory stops after the
 * spawn and returns the process id. Each child leads a process group of its own, so that a run
 * past the limit can be killed with what it started.
 */
#include "quillory_process.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/system/new_temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Longer than any run of the suite takes, even under the sanitizers on a busy machine.
constexpr std::chrono::seconds kRunLimit{30};

// A file that cannot be opened gives an empty text, so Outcome::out is empty when the output went
// to an OutputTarget and no file was made for it.
std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A temporary folder of the test's own, removed with the object.
struct TemporaryFolder {
  explicit TemporaryFolder(const char* prefix) : path(NewTempFolder(prefix)) {}
  ~TemporaryFolder() { fs::remove_all(path); }
  fs::path path;
};

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The process's own environment with XDG_STATE_HOME at TestStateHome(), then `changes`.
std::vector<std::string> ChildEnvironment(const EnvironmentChanges& changes) {
  EnvironmentChanges all{"XDG_STATE_HOME=" + TestStateHome().string()};
  all.insert(all.end(), changes.begin(), changes.end());
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  // Later entries win, so a caller's XDG_STATE_HOME replaces the one put first. The old entry is
  // erased before the new one is added, which leaves one per name; "LANG" alone erases "LANG=C"
  // and adds nothing.
  for (const std::string& change : all) {
    std::erase_if(environment, [&](const std::string& entry) { return NameOf(entry) == NameOf(change); });
    if (change.find('=') != std::string::npos) environment.push_back(change);
  }
  return environment;
}

// Takes over `actions`: the caller initializes it and must not destroy it, as that happens here
// whether or not the spawn succeeds. Returns the child's process id, or -1 when it could not be
// started.
pid_t Spawn(const char* program, const std::vector<std::string>& arguments, const fs::path& folder,
            posix_spawn_file_actions_t& actions, const EnvironmentChanges& changes) {
  // Added after the caller's redirections and carried out in that order, so their paths are
  // resolved in the parent's working folder, while a relative `program` would be looked up in
  // `folder`.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<char*> argv{const_cast<char*>(program)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> environment = ChildEnvironment(changes);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // A process group of its own, so that what a shell starts is stopped with it.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t child = -1;
  if (posix_spawn(&child, program, &actions, &attributes, argv.data(), envp.data()) != 0) child = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

// The child's exit status, -1 for a signal. One still running after kRunLimit is killed
// with its process group and fails the test, rather than holding up the whole suite.
int WaitBounded(pid_t child, const char* program, const std::vector<std::string>& arguments) {
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  auto pause = std::chrono::microseconds(100);
  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0 && errno != EINTR) return -1;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(pause);
    // The pause doubles from 100 µs up to 6400 µs and then stays at 10000 µs: short runs are
    // noticed soon and long ones cost little polling.
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  // The negative id reaches the whole group, whose number is the child's own process id. The wait
  // that follows blocks until the child is reaped, so no zombie is left.
  kill(-child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  std::string command = program;
  for (const std::string& argument : arguments) command += " " + argument;
  ADD_FAILURE() << command << ": still running after " << kRunLimit.count() << " s, killed";
  return -1;
}

Outcome Run(const char* program, const std::vector<std::string>& arguments, const fs::path& folder,
            const std::string& input, const OutputTarget* target, const EnvironmentChanges& changes) {
  // Standard streams go through files beside the test's folder, not in it.
  TemporaryFolder streams("quillory-io");
  const std::string in = (streams.path / "in").string();
  const std::string out = (streams.path / "out").string();
  const std::string err = (streams.path / "err").string();
  // The unnamed stream is closed at the end of this statement, so the input is written out before
  // the child opens the file.
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  int pipeEnds[2] = {-1, -1};
  if (target == nullptr) {
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  } else if (target->kind == OutputTarget::Closed) {
    posix_spawn_file_actions_addclose(&actions, 1);
  } else if (target->kind == OutputTarget::BrokenPipe && pipe2(pipeEnds, O_CLOEXEC) == 0) {
    // With the only read end closed before the child starts, its first write already fails with
    // EPIPE or raises SIGPIPE. O_CLOEXEC keeps the original descriptors out of the program; the
    // copy made by dup2 does not inherit that flag.
    close(pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, target->file.c_str(), O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  Outcome outcome;
  pid_t child = Spawn(program, arguments, folder, actions, changes);
  if (pipeEnds[1] >= 0) close(pipeEnds[1]);
  if (child > 0) outcome.status = WaitBounded(child, program, arguments);
  outcome.out = Slurp(out);
  outcome.err = Slurp(err);
  return outcome;
}

}  // namespace

const fs::path& TestStateHome() {
  static TemporaryFolder home("quillory-state");
  return home.path;
}

Outcome RunQuillory(const std::vector<std::string>& arguments, const fs::path& folder,
                    const std::string& input, const EnvironmentChanges& changes) {
  return Run(QUILLORY_BINARY, arguments, folder, input, nullptr, changes);
}

Outcome RunQuillory(const std::vector<std::string>& arguments, const fs::path& folder,
                    const OutputTarget& output) {
  return Run(QUILLORY_BINARY, arguments, folder, "", &output, {});
}

Outcome RunQuilloryOnTerminal(const std::vector<std::string>& arguments, const fs::path& folder,
                              unsigned short columns) {
  TemporaryFolder streams("quillory-io");
  const std::string err = (streams.path / "err").string();
  // Everything the child needs, made before the fork: after it only system calls.
  std::vector<std::string> environment = ChildEnvironment({});
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(QUILLORY_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  struct winsize size {};
  size.ws_row = 24;
  size.ws_col = columns;
  int terminal = -1;
  Outcome outcome;
  pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child < 0) return outcome;
  if (child == 0) {
    int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error is taken off the terminal, so that it does not mix with the output. 127 is
    // the status a shell gives for a command it cannot find.
    if (errFd < 0 || dup2(errFd, 2) < 0 || chdir(folder.c_str()) != 0) _exit(127);
    execve(QUILLORY_BINARY, argv.data(), envp.data());
    _exit(127);
  }
  // The terminal is read until the child closes it, for kRunLimit at most.
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  char block[4096];
  // A terminal's buffer is small, so the output is drained before the child is waited for; a long
  // one would otherwise block it. poll returns after 100 ms without output, which lets the
  // deadline be checked while the child is silent.
  for (;;) {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 100) == 0) {
      if (std::chrono::steady_clock::now() < deadline) continue;
      kill(-child, SIGKILL);
      ADD_FAILURE() << "quillory on a terminal: still running after " << kRunLimit.count() << " s, killed";
    }
    ssize_t got = read(terminal, block, sizeof block);
    if (got > 0) {
      outcome.out.append(block, static_cast<size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // EIO once the child has closed its end
    }
  }
  close(terminal);
  outcome.status = WaitBounded(child, QUILLORY_BINARY, arguments);
  outcome.err = Slurp(err);
  return outcome;
}

Outcome RunShellWithQuillory(const std::string& script, const fs::path& folder) {
  // With `sh -c`, the first argument after the script becomes "$0".
  return Run("/bin/sh", {"-c", script, QUILLORY_BINARY}, folder, "", nullptr, {});
}

// Returns the process id at once, or -1, and sets no time limit. The parent's `output` stays open,
// so a caller reading the other end of a pipe must close its own write end to see the end of the
// output.
pid_t StartQuillory(const std::vector<std::string>& arguments, const fs::path& folder, int output,
                    const EnvironmentChanges& changes, int errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  if (errors >= 0) {
    posix_spawn_file_actions_adddup2(&actions, errors, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  return Spawn(QUILLORY_BINARY, arguments, folder, actions, changes);
}
