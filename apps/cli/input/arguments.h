#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

enum class Command { Tags, Preview, Rename, Undo, History };

// What becomes of a row whose new full name is already wanted or taken.
enum class OnConflict { Skip, Suffix };

// The command line, as typed: texts are in the file system's encoding.
struct Arguments {
  Command command = Command::Tags;
  bool json = false;
  bool bytes = false;              // tags --json: each text's bytes in hex beside
  bool dryRun = false;
  bool noJournal = false;
  std::string format;              // the default format when not given
  std::string encoding;            // empty: the platform's default
  std::vector<std::string> files;  // in the order given
  std::string filesFrom;           // empty: none; "-": standard input
  std::string journal;             // undo: the batch named; empty: the newest not undone
  int pruneDays = -1;              // history: remove the journals older than this; -1: none
  bool nullSeparated = false;      // the paths of filesFrom end with a NUL, not a line end
  bool recursive = false;
  bool allFiles = false;           // a folder stands for every regular file, not its SPC files
  OnConflict onConflict = OnConflict::Skip;
  bool renameDuplicates = false;   // --duplicates rename: a copy of another file is renamed as a clash
  std::string commandName;         // as typed, for messages
  int jobs = 0;                    // threads that load the files; 0: the machine's
  bool trim = false;               // the tidy options, as typed
  int pad = 0;
  std::string textCase;            // empty, "lower", "upper" or "title"
  std::vector<std::string> replacements;  // FROM=TO, in the order given
  bool folders = false;            // the format's own separators make folders
  std::string into;                // --folders: the folder the new names begin in; empty: each file's own
};

// Parses argv into `args`. Returns an exit status when the program is already done: 0 after
// --help or --version (printed to `out`), 2 for a refused command line (one line on `err`).
// Returns nothing when the command is to run.
std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args,
                                  std::ostream& out, std::ostream& err);

// The one-line message of a refused command line, pointing to the command's help; returns
// the exit status 2.
int Refuse(std::ostream& err, const std::string& why, const std::string& commandName = "");
