#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "apps/cli/input/own_options.h"
#include "batch/clash_rule.h"

namespace quillory {

struct CommandEntry;

// The command line, as typed: texts are in the file system's encoding. The options that
// several commands share, then each command's own, in its own struct.
struct Arguments {
  const quillory::CommandEntry* command = nullptr;  // the one parsed
  bool json = false;
  std::string format;              // the default format when not given
  std::string encoding;            // empty: the platform's default
  std::vector<std::string> files;  // in the order given
  std::string filesFrom;           // empty: none; "-": standard input
  bool nullSeparated = false;      // the paths of filesFrom end with a NUL, not a line end
  bool recursive = false;
  bool allFiles = false;           // a folder stands for every regular file, not its SPC files
  quillory::ClashRule onConflict = quillory::ClashRule::kSkip;
  bool renameDuplicates = false;   // --duplicates rename: a copy of another file is renamed as a clash
  std::string commandName;         // as typed, for messages
  int jobs = 0;                    // threads that load the files; 0: the machine's
  bool trim = false;               // the tidy options, as typed
  int pad = 0;
  std::string textCase;            // empty, "lower", "upper" or "title"
  std::vector<std::string> replacements;  // FROM=TO, in the order given
  bool folders = false;            // the format's own separators make folders
  std::string into;                // --folders: the folder the new names begin in; empty: each file's own
  bool playlist = false;           // each folder that receives songs gets a playlist of them
  bool companions = false;         // the files beside the songs go along with them
  OwnOptions own;                  // the parsed command's own options: own.Of<ItsOptions>()
};

// Parses argv into `args`. Returns an exit status when the program is already done: 0 after
// --help or --version (printed to `out`), 2 for a refused command line (one line on `err`).
// Returns nothing when the command is to run.
std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args,
                                  std::ostream& out, std::ostream& err);
// The same over another table of commands than the program's.
std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args, std::ostream& out,
                                  std::ostream& err, std::span<const quillory::CommandEntry* const> commands);

// The one-line message of a refused command line, pointing to the command's help; returns
// the exit status 2.
int Refuse(std::ostream& err, const std::string& why, const std::string& commandName = "");

}  // namespace quillory
