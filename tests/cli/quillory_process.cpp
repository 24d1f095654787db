/*
 * Runs the built program as a child process whose three standard streams are files in a fresh
 * temporary folder, waits for it to end and reads the output files back. Since files, not pipes,
 * carry the streams, input and output of any length cannot block either side. The folder lives as
 * long as the StreamFiles object, so everything is read before it goes.
 */
#include "quillory_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Standard streams go through files beside the test's folder, not in it.
struct StreamFiles {
  StreamFiles() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (fs::temp_directory_path() / "quillory-io-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~StreamFiles() { fs::remove_all(folder); }
  fs::path folder;
};

}  // namespace

Outcome RunQuillory(const std::vector<std::string>& arguments, const fs::path& folder,
                    const std::string& input) {
  StreamFiles streams;
  const std::string in = (streams.folder / "in").string();
  const std::string out = (streams.folder / "out").string();
  const std::string err = (streams.folder / "err").string();
  // The temporary stream closes at the end of this statement, so the input is complete on disk
  // before the child opens it.
  std::ofstream(in, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

  std::vector<char*> argv{const_cast<char*>(QUILLORY_BINARY)};
  // The pointers borrow the caller's strings, which outlive the spawn.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  Outcome outcome;
  pid_t child;
  if (posix_spawn(&child, QUILLORY_BINARY, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal gives -1, as does one that could not be started.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = Slurp(out);
  outcome.err = Slurp(err);
  return outcome;
}
