/*
 * Builds the CLI11 parser from the table of commands, fills one Arguments from argv and answers
 * with an exit status, or with nothing when the command is to run. The arguments are first
 * normalized and reversed, then searched for unknown commands and options so that these get their
 * own messages, and only then parsed. The option groups here are shared: a command's addOptions
 * can call those it needs, and they bind to the Arguments passed in, which must outlive the parse.
 * A refused command line ends in Refuse, with one line on the error stream and status 2.
 */
#include "apps/cli/input/arguments.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/input/option_hint.h"
#include "format/format_new_name.h"
#include "sets/set_reader.h"
#include "tidy/tidy_options.h"
#include "apps/cli/output/say.h"

namespace quillory {

#ifndef QUILLORY_VERSION
// Joined to a string literal in ParseArguments, so a definition from the build must be a quoted
// literal, too.
#define QUILLORY_VERSION "unknown"
#endif

namespace {

constexpr char kFooter[] =
    "A FILE or --files-from is needed; an empty list is a drop of no files. A folder stands\n"
    "for its files whose name ends in .spc or .rsn (in any case; --all-files: every regular\n"
    "file), in natural order (2 before 10). A set (.rsn, .rar, .7z, .zip) is read in place,\n"
    "a row a member; rename unpacks it into named files in a folder beside it.\n"
    "Exit status: 0 done (a clash skipped by --on-conflict skip is no failure); 1 a FILE\n"
    "could not be read, the output could not be written, or rename: a row that held a name\n"
    "was not moved; 2 the command line was refused (nothing is read or changed).";

constexpr char kJournalFooter[] =
    "Exit status: 0 done; 1 the journal folder is unknown, refused (another user's, or\n"
    "others may write in it) or unreadable, a journal could not be read or is damaged, the\n"
    "output could not be written, or undo: no batch made here or below is left to undo, the\n"
    "batch is still renaming, or a file was not moved back; 2 the command line was refused\n"
    "(nothing is read or changed).";

constexpr char kFilesFromHelp[] =
    "Also the files named in LIST, one path a line ('-': standard\n"
    "input), after those of the command line, each taken as it is;\n"
    "empty lines name none";

// The parser's own words would give its range as two 300-digit numbers.
std::string JobsRefusal(const std::string& value) {
  // As with the other checks for the parser, an empty result accepts the value. The whole text
  // must be the number: for "4x" the conversion stops at the x and the value is refused, as are
  // "+4", an empty text and a number too large for an int.
  int jobs = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), jobs);
  if (error == std::errc() && end == value.data() + value.size() && jobs > 0) return "";
  return "'" + value + "' is not a number of threads (1 or more)";
}

std::string PadRefusal(const std::string& value) {
  // Unlike --jobs, 0 is accepted. "-1" converts well and is refused by the range; "3 " is refused
  // because the blank is left over.
  int pad = -1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), pad);
  if (error == std::errc() && end == value.data() + value.size() && pad >= 0 && pad <= kMaxPad) return "";
  return "'" + value + "' is not a number of digits (0 to " + std::to_string(kMaxPad) + ")";
}

std::string CaseRefusal(const std::string& value) {
  // Only needed for the call: the option keeps the word as typed, not the converted value.
  TextCase textCase;
  return TextCaseNamed(value, textCase) ? "" : "'" + value + "' is none of lower, upper and title";
}

std::string ReplaceRefusal(const std::string& value) {
  // Only FROM must hold something: "a=" passes and "=b" does not. The first '=' decides, so "=a=b"
  // is refused although a later '=' has text before it.
  std::size_t equals = value.find('=');
  if (equals != std::string::npos && equals > 0) return "";
  return "'" + value + "' is no FROM=TO with a FROM";
}

}  // namespace

void AddJournalOptions(CLI::App& command, Arguments& args) {
  command.footer(kJournalFooter);
  command.add_flag("--json", args.json, "JSON Lines: one object per line, nothing else");
}

void AddFileOptions(CLI::App& app, Arguments& args) {
  CLI::App* command = &app;
  AddJournalOptions(*command, args);
  // Replaces the footer that AddJournalOptions has just set, so this must come after that call.
  command->footer(kFooter);
  command->add_option("FILE", args.files, "The files, in the order of the drop ('--' in front of\na name that begins with '-')")
      ->type_name("");
  command->add_option("--files-from", args.filesFrom, kFilesFromHelp)->type_name("LIST");
  command->add_flag("-0,--null", args.nullSeparated,
                    "The paths in LIST end with a NUL instead of a line end, as\n"
                    "find -print0 writes them");
  command->add_flag("-r,--recursive", args.recursive,
                    "A folder stands for its files and its subfolders' files\n"
                    "(symlinked folders are not followed)");
  command->add_flag("--all-files", args.allFiles,
                    "A folder stands for every regular file in it, not only those\n"
                    "whose name ends in .spc or .rsn; a set's other members are\n"
                    "unpacked too, under their own names");
  // The check sees only a typed value. The default 0, which stands for the machine's own number,
  // therefore stays valid although "--jobs 0" is refused.
  command->add_option("--jobs", args.jobs, "Threads that load the files (default: one per hardware\nthread); 1 loads one file after another")
      ->type_name("N")
      ->check(CLI::Validator(JobsRefusal, ""));
}

namespace {

// The two names only: the parser's own mapping would also take the enum's numbers, and would
// print its table into --help.
std::string OnConflictNumber(std::string& value) {
  // The word is rewritten in place as the enum's number, which the parser then converts to
  // ClashRule. A typed number matches neither word and is refused, so the numbers stay internal.
  if (value == "skip") {
    value = std::to_string(int(quillory::ClashRule::kSkip));
  } else if (value == "suffix") {
    value = std::to_string(int(quillory::ClashRule::kSuffix));
  } else {
    return "'" + value + "' is neither skip nor suffix";
  }
  return "";
}

// Runs before the option's callback, which tests for "rename" alone; without this check a misspelt
// word would count as "leave".
std::string DuplicatesRefusal(const std::string& value) {
  return value == "leave" || value == "rename" ? "" : "'" + value + "' is neither leave nor rename";
}

}  // namespace

void AddEncodingOption(CLI::App& command, Arguments& args) {
  command.add_option("--encoding", args.encoding,
                     "Code page of the tag texts, for example SHIFT_JIS; auto: each\n"
                     "file's own, ASCII, UTF-8, SHIFT_JIS or WINDOWS-1252 as its tag's\n"
                     "bytes fit (default: auto)")
      ->type_name("NAME");
}

namespace {

// Applied around the format, which keeps its meaning.
void AddTidyOptions(CLI::App& command, Arguments& args) {
  command.add_flag("--trim", args.trim,
                   "Text fields lose the blanks around them, and runs of blanks\n"
                   "inside become one");
  command.add_option("--pad", args.pad, "Discs and tracks with at least N digits, zero-filled\n(a track's letter stays behind)")
      ->type_name("N")
      ->check(CLI::Validator(PadRefusal, ""));
  command.add_option("--case", args.textCase, "Text fields in lower, upper or title case")
      ->type_name("lower|upper|title")
      ->check(CLI::Validator(CaseRefusal, ""));
  // Each --replace takes exactly one value, and TakeAll gathers those of repeated options. In
  // "--replace a=b song.spc" the song stays a FILE; without the limit an option that fills a
  // vector would go on to take it as a second replacement.
  command.add_option("--replace", args.replacements,
                     "Replace FROM by TO in the new name, before the characters that\n"
                     "names cannot hold are replaced; repeatable, applied in order")
      ->type_name("FROM=TO")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->check(CLI::Validator(ReplaceRefusal, ""));
}

}  // namespace

void AddNamingOptions(CLI::App& command, Arguments& args) {
  command.add_option("--format", args.format,
                     "The rename format, at most 63 characters; --format=TEXT also\n"
                     "takes one beginning with '-' (default: " + std::string(kDefaultFormat) + ")")
      ->type_name("TEXT");
  AddEncodingOption(command, args);
  AddTidyOptions(command, args);
  // A transform and not a check, because OnConflictNumber has to change the value before it is
  // converted.
  command.add_option("--on-conflict", args.onConflict,
                     "A row whose new name another row or an existing file has: skip\n"
                     "(the first row wins) or suffix (later rows get \" (2)\"...)")
      ->transform(CLI::Validator(OnConflictNumber, ""))
      ->type_name("skip|suffix");
  // A callback turns the word into a bool. It holds `args` by reference and runs during the parse,
  // and when the option is absent renameDuplicates keeps its default.
  command.add_option_function<std::string>(
             "--duplicates", [&args](const std::string& value) { args.renameDuplicates = value == "rename"; },
             "A file whose bytes another row's file (or the file of its new\n"
             "name) has: leave it where it is, or rename it as a clash")
      ->check(CLI::Validator(DuplicatesRefusal, ""))
      ->type_name("leave|rename");
  command.add_flag("--folders", args.folders,
                   "A '/' written in the format makes a folder: '%3/%2' files each\n"
                   "song in a folder named after its game (see 'help format')");
  command.add_option("--into", args.into,
                     "With --folders: the new names begin in DIR instead of each\nfile's own folder. "
                     "Without: a set named is unpacked into DIR/SET\n(its name without the extension); "
                     "other files stay in their folders")
      ->type_name("DIR");
  command.add_flag("--companions", args.companions,
                   "The files beside the songs that are no SPC files (covers, notes,\n"
                   "playlists) go along into their new folder when every song of\n"
                   "their folder goes there; playlists get the songs' new names");
  command.add_flag("--playlist", args.playlist,
                   "Each folder that receives songs gets FOLDER-NAME.m3u8 of them,\n"
                   "in track order with their lengths; an existing one is kept");
}

std::optional<int> AcceptFiles(const CLI::App&, Arguments& args, std::ostream&, std::ostream& err) {
  // Without --folders, --into holds the sets' folders: a run that names no set has no use of it.
  if (!args.into.empty() && !args.folders && std::none_of(args.files.begin(), args.files.end(), IsSetName)) {
    return Refuse(err, "--into needs --folders, or a set named", args.commandName);
  }
  // An empty list given by --files-from passes, since only the option's presence is tested.
  if (args.files.empty() && args.filesFrom.empty()) return Refuse(err, "no FILE given", args.commandName);
  return std::nullopt;
}

namespace {

// "--format=" names the empty format; left to the parser it would take the next argument.
std::vector<std::string> Normalized(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // From "--" on, everything is copied untouched: in "rename -- --format=" the last word is a
    // file's name and must not be split in two.
    if (argument == "--") {
      arguments.insert(arguments.end(), argv + i, argv + argc);
      break;
    }
    if (argument == "--format=") {
      // The empty text becomes an argument of its own, which the parser takes as the option's
      // value.
      arguments.insert(arguments.end(), {"--format", ""});
    } else {
      arguments.push_back(std::move(argument));
    }
  }
  std::reverse(arguments.begin(), arguments.end());  // the parser takes them from the back
  return arguments;
}

using CommandTable = std::span<const quillory::CommandEntry* const>;

std::vector<std::string> CommandNames(CommandTable commands) {
  std::vector<std::string> names;
  for (const quillory::CommandEntry* command : commands) names.push_back(command->name);
  return names;
}

// "tags, preview, ... or help": the commands that run, then those done once parsed.
std::string CommandList(CommandTable commands) {
  std::vector<std::string> names;
  // Two passes over the table: first the commands with a run function, then those without, each in
  // table order.
  for (bool runs : {true, false}) {
    for (const quillory::CommandEntry* command : commands) {
      if ((command->run != nullptr) == runs) names.push_back(command->name);
    }
  }
  std::string list;
  // The first name gets no separator, the last " or " and the others a comma: three names read "a,
  // b or c", two "a or b", and a single one stands alone.
  for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return list;
}

std::string DidYouMean(const std::optional<std::string>& nearest) {
  return nearest ? ", did you mean '" + *nearest + "'?" : "";
}

// The parser would only say that a command is missing.
std::optional<std::string> UnknownCommand(const std::vector<std::string>& arguments, CommandTable commands) {
  if (arguments.empty()) return std::nullopt;
  // The arguments are reversed, so the last element is the first one typed.
  const std::string& first = arguments.back();
  // An option in front is left to UnknownOption, and an empty argument to the parser.
  if (first.empty() || first[0] == '-') return std::nullopt;
  std::vector<std::string> names = CommandNames(commands);
  if (std::find(names.begin(), names.end(), first) != names.end()) return std::nullopt;
  return "unknown command '" + first + "'" + DidYouMean(NearestName(first, names));
}

// An unknown option, named with the nearest known one; the parser's own words are vaguer
// ("A subcommand is required" for -V). `arguments` are reversed, as the parser takes them.
std::optional<std::string> UnknownOption(CLI::App& app, std::vector<std::string> arguments,
                                         std::string& commandName) {
  // Works on its own copy, put back into typed order; the caller's vector must stay reversed for
  // the parse.
  std::reverse(arguments.begin(), arguments.end());
  // The first argument that does not begin with '-' is taken as the command. This holds while the
  // program's own options take no value; one that did would have its value mistaken for the
  // command.
  auto first = std::find_if(arguments.begin(), arguments.end(),
                            [](const std::string& argument) { return argument.empty() || argument[0] != '-'; });
  // The options before the command are checked against the program's own, and those after it
  // against the command's. For "--jsn tags" the first check already fails, so commandName stays
  // empty and the message points to the program's help.
  std::vector<std::string> head(arguments.begin(), first);
  const CLI::App* scope = &app;
  std::optional<std::string> unknown = FirstUnknownOption(app, head);
  if (!unknown && first != arguments.end()) {
    // Set even when no unknown option is found: ParseArguments uses it later, so that the parser's
    // refusals also point to the command's help.
    commandName = *first;
    // With a filter CLI11 searches all subcommands that were added; without one it gives only
    // those already parsed, and nothing is parsed yet.
    std::vector<CLI::App*> named = app.get_subcommands(
        [&](CLI::App* command) { return command->get_name() == commandName; });
    if (named.empty()) return std::nullopt;
    scope = named.front();
    // Starts behind the command's name, which is no option of its own.
    unknown = FirstUnknownOption(*scope, std::vector<std::string>(first + 1, arguments.end()));
  }
  if (!unknown) return std::nullopt;
  return "unknown option '" + *unknown + "'" + DidYouMean(NearestOption(*unknown, OptionNames(*scope)));
}

// Without a line end, find gives npos and the whole text is kept.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

int Refuse(std::ostream& err, const std::string& why, const std::string& commandName) {
  // With a commandName of "rename" the hint is the program's name followed by "rename --help";
  // with none it is the program's general help. FirstLine keeps the message to one line even where
  // the parser's text has several.
  std::string help = ProgramName() + (commandName.empty() ? "" : " " + commandName) + " --help";
  err << MessagePrefix() << FirstLine(why) << " (see '" << help << "')\n";
  return 2;
}

std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args,
                                  std::ostream& out, std::ostream& err) {
  return ParseArguments(argc, argv, args, out, err, quillory::Commands());
}

std::optional<int> ParseArguments(int argc, const char* const* argv, Arguments& args, std::ostream& out,
                                  std::ostream& err, std::span<const quillory::CommandEntry* const> commands) {
  // Set before the parse, which writes the format only when --format is given.
  args.format = kDefaultFormat;
  CLI::App app("Renames SPC sound files after the tags inside them.", ProgramName());
  app.set_version_flag("--version", "quillory " QUILLORY_VERSION);
  // Options begin with '-' on every system: "/music/a.spc" is a file (on Windows from the
  // current drive's root), and so is "/?".
  app.allow_windows_style_options(false);
  // Exactly one command: the parser throws when there is none, and that ends in Refuse below.
  app.require_subcommand(1);
  app.footer(kFooter);

  // The App pointers belong to `app` and are valid only within this function; they are kept to ask
  // afterwards which part was parsed.
  std::vector<std::pair<const quillory::CommandEntry*, CLI::App*>> parts;
  for (const quillory::CommandEntry* command : commands) {
    CLI::App* part = app.add_subcommand(command->name, command->help);
    // All commands are given the same `args`, so options that several share fill the same fields
    // whichever command is typed.
    command->addOptions(*part, args);
    parts.emplace_back(command, part);
  }

  std::vector<std::string> arguments = Normalized(argc, argv);
  // These tests come before the parse so that their messages win over the parser's. The order
  // matters, too: UnknownCommand reads the last element and UnknownOption relies on the command's
  // name having been checked when it came first.
  if (arguments.empty()) return Refuse(err, "no command given: " + CommandList(commands));
  if (auto unknown = UnknownCommand(arguments, commands)) return Refuse(err, *unknown);
  if (auto unknown = UnknownOption(app, arguments, args.commandName)) {
    return Refuse(err, *unknown, args.commandName);
  }
  // In CLI11 the calls for help and version derive from ParseError, so their handlers must come
  // first; otherwise --help would be refused with status 2. For them exit prints to `out` and
  // gives 0.
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e, out, err);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    return Refuse(err, e.what(), args.commandName);
  }

  // Only the part whose command was typed reports itself as parsed.
  for (const auto& [command, part] : parts) {
    if (part->parsed()) args.command = command;
  }
  if (args.command == nullptr) return Refuse(err, "no command given: " + CommandList(commands));
  // The command's last word on its parsed options: a status it returns ends the program, as when
  // AcceptFiles finds no FILE, and nothing lets the command run. A command without this function
  // runs at once.
  if (args.command->accept != nullptr) return args.command->accept(app, args, out, err);
  return std::nullopt;
}

}  // namespace quillory
