#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/cli/input/arguments.h"
#include "apps/cli/output/output.h"
#include "apps/cli/output/progress_line.h"
#include "core/drop_loading.h"
#include "tidy/tidy_names.h"
#include "system/platform.h"

namespace quillory {

// Everything a command needs once the command line has been accepted.
struct Job {
  Arguments args;
  std::unique_ptr<Platform> platform;
  std::string engineFormat;
  std::vector<std::string> fullNames;  // the drop, folders expanded
  bool inputFailed = false;            // a named file or folder could not be read
  TidyOptions tidy;                    // in the engine's text
  std::unique_ptr<TidyNames> names;    // null when the names are the format's alone
  std::string intoFolder;              // --into as a full name with its separator
  // --into that does not exist yet: the deepest of its folders that does, and the names
  // below it the batch makes, journaled as the format's folders are.
  std::string intoExisting;
  std::vector<std::string> intoMissing;
};

// Parses and checks the command line, makes the platform and gathers the files. An exit
// status when the program is already done (help, version, a refusal); --help and --version
// leave their text in `output`.
std::optional<int> AcceptJob(int argc, const char* const* argv, Job& job, Output& output);

// The threads --jobs asks for, held to what the load takes.
int Workers(const Job& job);

// The load's progress on a terminal that shows it, else nowhere.
ProgressLine MakeProgress(const Job& job);

LoadOptions MakeLoadOptions(const Job& job, ProgressLine& progress);

}  // namespace quillory
