#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// One run of the built `quillory`, as a shell runs it: in `folder`, with `input` on its
// standard input and its output caught whole.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Changes to the child's environment: "NAME=value" sets, "NAME" alone unsets.
using EnvironmentChanges = std::vector<std::string>;

Outcome RunQuillory(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const std::string& input = "", const EnvironmentChanges& changes = {});

// Where the standard output goes instead of being caught: a file such as /dev/full, a
// pipe that nobody reads any more, or nowhere (closed).
struct OutputTarget {
  enum Kind { File, BrokenPipe, Closed } kind = File;
  std::string file;
};
Outcome RunQuillory(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const OutputTarget& output);

// The same with its standard output on a pseudo-terminal of `columns` columns (its line
// ends are the terminal's "\r\n"), standard error caught apart.
Outcome RunQuilloryOnTerminal(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                              unsigned short columns);

// A shell script run in `folder` with the built program as "$0", for what a plain run
// cannot set up (a limit on memory, an endless input).
Outcome RunShellWithQuillory(const std::string& script, const std::filesystem::path& folder);

// The same left running, its standard output on `output` (and its standard error on
// `errors`, else nowhere): the caller waits for it.
pid_t StartQuillory(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    int output, const EnvironmentChanges& changes = {}, int errors = -1);

// The state folder (XDG_STATE_HOME) of every run of this test process, so that no journal
// lands in the user's own; made on first use and removed when the process ends.
const std::filesystem::path& TestStateHome();
