/*
 * Answers a help request during the accept step, so the entry has no `run`. The parser fills in
 * the topic, PrintHelp writes the text it selects, and the status it returns ends the program.
 */
#include "apps/cli/commands/help_command.h"

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/output/format_reference.h"
#include "apps/cli/output/say.h"

namespace quillory {

namespace {

void AddHelpOptions(CLI::App& command, Arguments& args) {
  command.add_option("TOPIC", args.own.Of<HelpOptions>().topic, "format")->type_name("");
  command.footer("");
}

// Done once parsed: the help is printed, and nothing runs.
std::optional<int> PrintHelp(const CLI::App& app, Arguments& args, std::ostream& out, std::ostream& err) {
  const std::string& topic = args.own.Of<HelpOptions>().topic;
  if (topic.empty()) {
    out << app.get_formatter()->make_help(&app, ProgramName(), CLI::AppFormatMode::Normal);
    return 0;
  }
  // The match is exact: 'Format' is refused on `err`, with nothing written to `out`.
  if (topic != "format") return Refuse(err, "no help on '" + topic + "'; there is 'help format'", "help");
  out << FormatReference();
  return 0;
}

}  // namespace

constinit const quillory::CommandEntry kHelpCommand{
    .name = "help", .help = "Print a reference: 'help format' for the rename format",
    .addOptions = AddHelpOptions, .accept = PrintHelp};

}  // namespace quillory
