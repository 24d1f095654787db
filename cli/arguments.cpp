/*
 * Turns the command line into an Arguments record or an exit status. The arguments are first
 * normalized and reversed, then checked for an unknown command, and only then given to the parser,
 * which writes into the record through the bound options. Refusals share one path that prints a
 * single line and yields 2.
 */
#include "cli/arguments.h"

#include <algorithm>

#include <CLI/CLI.hpp>

#include "format/format_new_name.h"

#ifndef QUILLORY_VERSION
#define QUILLORY_VERSION "unknown"
#endif

namespace {

constexpr char kFooter[] =
    "A FILE or --files-from is needed; an empty list is a drop of no files.\n"
    "Exit status: 0 done; 1 rename: a row that held a name was not moved; 2 the command line\n"
    "was refused (nothing is read or changed).";

constexpr char kFilesFromHelp[] =
    "Also the files named in LIST, one path a line ('-': standard\n"
    "input), after those of the command line; empty lines name none";

constexpr char kRenameFooter[] =
    "With --json each row is {original, renamed, moved}, and error when its move failed.\n"
    "With --dry-run nothing is moved, and the output is exactly that of preview.";

// Every command binds its options to the same fields of args; this works because only one command
// is accepted per run. args must outlive the parse, since the options keep references to it.
CLI::App* AddCommand(CLI::App& app, const char* name, const char* description, Arguments& args) {
  CLI::App* command = app.add_subcommand(name, description);
  command->add_option("FILE", args.files, "The files, in the order of the drop ('--' in front of\na name that begins with '-')")
      ->type_name("");
  command->add_option("--files-from", args.filesFrom, kFilesFromHelp)->type_name("LIST");
  command->add_flag("--json", args.json, "JSON Lines: one object per line, nothing else");
  return command;
}

void AddRenameFormat(CLI::App& command, Arguments& args) {
  command.add_option("--format", args.format,
                     "The rename format, at most 63 characters; --format=TEXT also\n"
                     "takes one beginning with '-' (default: " + std::string(kDefaultFormat) + ")")
      ->type_name("TEXT");
  command.add_option("--encoding", args.encoding,
                     "Code page of the tag texts, for example SHIFT_JIS\n(default: WINDOWS-1252)")
      ->type_name("NAME");
}

// "--format=" names the empty format; left to the parser it would take the next argument.
std::vector<std::string> Normalized(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // From "--" on, everything is copied untouched, the "--" included, so a file called
    // "--format=" stays a file name.
    if (argument == "--") {
      arguments.insert(arguments.end(), argv + i, argv + argc);
      break;
    }
    if (argument == "--format=") {
      arguments.insert(arguments.end(), {"--format", ""});
    } else {
      arguments.push_back(std::move(argument));
    }
  }
  // For example "preview --format= a.spc" ends up as "a.spc", "", "--format", "preview".
  std::reverse(arguments.begin(), arguments.end());  // the parser takes them from the back
  return arguments;
}

// The parser would only say that a command is missing.
bool IsUnknownCommand(const CLI::App& app, const std::vector<std::string>& arguments) {
  // Expects the reversed list, so the first argument is at the back. One that begins with '-',
  // such as --help, is left to the parser.
  if (arguments.empty()) return false;
  const std::string& first = arguments.back();
  if (first.empty() || first[0] == '-') return false;
  // The empty filter yields all registered subcommands; without an argument the call would give
  // only the parsed ones, and nothing is parsed yet.
  for (const CLI::App* command : app.get_subcommands({})) {
    if (command->get_name() == first) return false;
  }
  return true;
}

// Without a line break find gives npos, and substr returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

int Refuse(std::ostream& err, const std::string& why) {
  err << "quillory: " << FirstLine(why) << '\n';
  return 2;
}

// An empty result means args is filled and the program goes on; a value is the exit status to end
// with.
std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args,
                                  std::ostream& out, std::ostream& err) {
  // Set before the parse, so it stands unless --format overwrites it, even with an empty text.
  args.format = kDefaultFormat;
  CLI::App app("Renames SPC sound files after the tags inside them.", "quillory");
  app.set_version_flag("--version", "quillory " QUILLORY_VERSION);
  app.require_subcommand(1);
  app.footer(kFooter);

  CLI::App* tags = AddCommand(app, "tags", "Print the tag record of every file", args);
  CLI::App* preview = AddCommand(app, "preview", "Print the current and the new name of every file", args);
  CLI::App* rename = AddCommand(app, "rename", "Rename every file whose row holds a new name", args);
  AddRenameFormat(*preview, args);
  AddRenameFormat(*rename, args);
  rename->add_flag("--dry-run", args.dryRun, "Stop after the preview: nothing is moved");
  rename->footer(kRenameFooter);

  std::vector<std::string> arguments = Normalized(argc, argv);
  if (IsUnknownCommand(app, arguments)) return Refuse(err, "unknown command '" + arguments.back() + "'");
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    return Refuse(err, e.what());
  }

  // Exactly one subcommand is required, so when neither tags nor preview was parsed it was rename.
  args.command = tags->parsed() ? Command::Tags : preview->parsed() ? Command::Preview : Command::Rename;
  // Only the absence of both sources is refused here; whether the list holds any names is not
  // looked at.
  if (args.files.empty() && args.filesFrom.empty()) return Refuse(err, "no FILE given");
  return std::nullopt;
}
