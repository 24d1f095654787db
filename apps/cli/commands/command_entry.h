#pragma once

#include <optional>
#include <ostream>
#include <span>

#include "apps/cli/input/arguments.h"

namespace CLI {
class App;
}

namespace quillory {

struct Job;
class Report;

// One command of the command line, whole in one entry: the command's own file defines it,
// the table (command_table.cpp) lists it. The parser adds the entries it lists and runs the
// one it parsed: a command not in the table is refused, never taken for another.
struct CommandEntry {
  const char* name = nullptr;
  const char* help = nullptr;  // its line in --help
  // Adds its options to its part of the parser; they fill `args`.
  void (*addOptions)(CLI::App& command, Arguments& args) = nullptr;
  // What the parser cannot check, once it is parsed: an exit status when the program is
  // already done (its text on `out`, a refusal on `err`). Null: nothing to check.
  std::optional<int> (*accept)(const CLI::App& app, Arguments& args, std::ostream& out, std::ostream& err) = nullptr;
  // Its report goes to `report`, its messages to standard error; returns the exit status.
  // `moved` counts the files it moved (or moved back). Null: it is done once accepted.
  int (*run)(Job& job, Report& report, int& moved) = nullptr;
  bool makesNames = false;  // its rows get new names: the format must hold a field code
  // Whether it moves files, as `args` ask; null: never. A lost report still says how many,
  // with `movedHow` behind ("moved back").
  bool (*moves)(const Arguments& args) = nullptr;
  const char* movedHow = "";
};

// Every command, in the order --help lists them.
std::span<const CommandEntry* const> Commands();

// The entry named `name`; null for none.
const CommandEntry* CommandNamed(std::string_view name);

}  // namespace quillory
