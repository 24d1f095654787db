/*
 * Runs made-up command lines through ParseArguments and checks what comes back. An empty status
 * means that the command is ready to run, 0 that help or the version was printed, and 2 that the
 * line was refused. The tests reach the parser through Parse, which supplies the program's name
 * and catches both output streams. Most of them use the program's own table of commands, while one
 * passes a small table to show that the parser knows just the commands it is handed.
 */
#include "apps/cli/input/arguments.h"

#include <gtest/gtest.h>

#include <sstream>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/commands/preview_rename_command.h"
#include "apps/cli/commands/tags_command.h"
#include "apps/cli/input/command_options.h"
#include "format/format_new_name.h"

namespace {
using namespace quillory;

// What one parse left behind. Look at status before args: args describe a command to run when
// status is empty, and after a refusal command is null.
struct Parsed {
  std::optional<int> status;
  Arguments args;
  std::string out;
  std::string err;
};

// Parses `argv` as the program's table of commands would, or `commands`.
Parsed Parse(std::vector<const char*> argv, std::span<const quillory::CommandEntry* const> commands = quillory::Commands()) {
  // argv is a copy, so the insertion doesn't reach the caller's list. The parser expects the
  // program's name first, as main gets it, so an empty list still becomes an argv of one word.
  argv.insert(argv.begin(), "quillory");
  Parsed parsed;
  std::ostringstream out, err;
  parsed.status = ParseArguments(int(argv.size()), argv.data(), parsed.args, out, err, commands);
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

TEST(Arguments, CommandsTakeTheirOptions) {
  Parsed tags = Parse({"tags", "--json", "a", "b"});
  ASSERT_FALSE(tags.status) << tags.err;
  EXPECT_EQ(tags.args.command, &kTagsCommand);
  EXPECT_TRUE(tags.args.json);
  EXPECT_EQ(tags.args.files, (std::vector<std::string>{"a", "b"}));
  // tags refuses --format, as the refusals below show, yet the field still holds the default.
  EXPECT_EQ(tags.args.format, kDefaultFormat);

  // The files stand on both sides of the options and must come out in typed order, b before a. The
  // lone "-" belongs to --files-from and must not land among the files.
  Parsed rename = Parse({"rename", "b", "--dry-run", "--encoding", "SHIFT_JIS", "--files-from",
                         "-", "--format", "%2", "a"});
  ASSERT_FALSE(rename.status) << rename.err;
  EXPECT_EQ(rename.args.command, &kRenameCommand);
  EXPECT_TRUE(rename.args.own.Of<RenameOptions>().dryRun);
  EXPECT_FALSE(rename.args.json);
  EXPECT_EQ(rename.args.encoding, "SHIFT_JIS");
  EXPECT_EQ(rename.args.filesFrom, "-");
  EXPECT_EQ(rename.args.format, "%2");
  EXPECT_EQ(rename.args.files, (std::vector<std::string>{"b", "a"}));

  Parsed listOnly = Parse({"preview", "--files-from", "list.txt"});
  ASSERT_FALSE(listOnly.status) << listOnly.err;
  EXPECT_TRUE(listOnly.args.files.empty());
  // A typed --jobs 0 is refused below, so zero here can only mean that the option was left out.
  EXPECT_EQ(listOnly.args.jobs, 0);  // the machine's hardware threads

  for (const char* command : {"tags", "preview", "rename"}) {
    Parsed jobs = Parse({command, "--jobs", "3", "a"});
    ASSERT_FALSE(jobs.status) << jobs.err;
    EXPECT_EQ(jobs.args.jobs, 3);
  }
}

// Each command in the table is its own: typed, it is the entry that runs, and a name the
// table lacks is refused, never taken for another command.
TEST(Arguments, EveryCommandIsItsOwnEntry) {
  for (const quillory::CommandEntry* command : quillory::Commands()) {
    SCOPED_TRACE(command->name);
    if (command->run == nullptr) continue;  // done once parsed, as help is
    Parsed parsed = Parse({command->name, "a.spc"});
    // A command that takes no files refuses "a.spc", so it gets a second try without it. One that
    // needs a file passes the first try; if both fail, the assertion below prints the second
    // error.
    if (parsed.status) parsed = Parse({command->name});  // a command over no files
    ASSERT_FALSE(parsed.status) << parsed.err;
    // Pointers are compared, so an equal copy of the entry would not do: the parser must hand back
    // the table's own object.
    EXPECT_EQ(parsed.args.command, command);
    EXPECT_EQ(quillory::CommandNamed(command->name), command);
  }
  Parsed unknown = Parse({"renam", "a.spc"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.args.command, nullptr);
  EXPECT_EQ(quillory::CommandNamed("renam"), nullptr);
}

// A command is its file and its entry in a table: its own options' struct comes with it,
// beside the shared options, and no other command sees it.
struct CountOptions {
  // This default is also what a reader sees after another command was parsed, as the tags case
  // below checks.
  int least = 0;
};

constinit const quillory::CommandEntry kCountCommand{
    .name = "count", .help = "Count the files",
    .addOptions = [](CLI::App& command, Arguments& args) {
      AddFileOptions(command, args);
      // CLI11 keeps a reference to the variable and writes it during the parse. Of must therefore
      // give the same object each time until then, or the 3 typed below would be lost.
      command.add_option("--least", args.own.Of<CountOptions>().least, "At least N");
    },
    .run = [](Job&, Report&, int&) { return 0; }};

TEST(Arguments, ANewCommandBringsItsOwnOptions) {
  const quillory::CommandEntry* const table[] = {&kCountCommand, &kTagsCommand};
  auto parse = [&](std::vector<const char*> argv) { return Parse(std::move(argv), table); };
  Parsed count = parse({"count", "--least", "3", "a.spc"});
  ASSERT_FALSE(count.status) << count.err;
  EXPECT_EQ(count.args.command, &kCountCommand);
  EXPECT_EQ(count.args.own.Of<CountOptions>().least, 3);
  EXPECT_EQ(count.args.files, (std::vector<std::string>{"a.spc"}));

  Parsed tags = parse({"tags", "--json", "--bytes", "a.spc"});
  ASSERT_FALSE(tags.status) << tags.err;
  EXPECT_EQ(tags.args.command, &kTagsCommand);
  EXPECT_TRUE(tags.args.own.Of<TagsOptions>().bytes);
  EXPECT_EQ(tags.args.own.Of<CountOptions>().least, 0);

  // The first line gives one command's option to another. The second names a command that the
  // program has but this table lacks.
  for (std::vector<const char*> refused : {std::vector<const char*>{"tags", "--least", "3", "a.spc"},
                                           std::vector<const char*>{"rename", "a.spc"}}) {
    Parsed parsed = parse(refused);
    EXPECT_EQ(parsed.status, 2) << refused[0];
    EXPECT_EQ(parsed.args.command, nullptr);
  }
  // The program's own table knows no such command.
  EXPECT_EQ(Parse({"count", "a.spc"}).status, 2);
}

TEST(Arguments, FormatsAreTakenAsTyped) {
  struct Case {
    std::vector<const char*> argv;
    std::string format;
    std::vector<std::string> files;
  };
  // The value runs from the first '=' to the end of the word, so "--format=a=b [%2]" gives "a=b
  // [%2]" and a leading '-' survives. An empty format stays empty and is not replaced by the
  // default. Behind "--" even "--format=" is a file.
  const Case cases[] = {
      {{"preview", "--format=-%2", "a"}, "-%2", {"a"}},
      {{"preview", "--format=", "--json", "a"}, "", {"a"}},
      {{"preview", "--format", "", "a"}, "", {"a"}},
      {{"preview", "--format=a=b [%2]", "a"}, "a=b [%2]", {"a"}},
      {{"preview", "--", "--format=", "-a"}, kDefaultFormat, {"--format=", "-a"}},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.argv);
    ASSERT_FALSE(parsed.status) << c.argv[1] << ": " << parsed.err;
    EXPECT_EQ(parsed.args.format, c.format);
    EXPECT_EQ(parsed.args.files, c.files);
  }
}

TEST(Arguments, TidyOptionsAreTakenEachOnceReplacementsInOrder) {
  // x.spc stands between two --replace options to show that each takes a single word and doesn't
  // swallow the file after it. The pairs are kept whole, "c==" included.
  Parsed preview = Parse({"preview", "--trim", "--pad", "3", "--case", "title", "--replace", "a=b",
                          "x.spc", "--replace", "c==", "--encoding", "auto", "y.spc"});
  ASSERT_FALSE(preview.status) << preview.err;
  EXPECT_TRUE(preview.args.trim);
  EXPECT_EQ(preview.args.pad, 3);
  EXPECT_EQ(preview.args.textCase, "title");
  EXPECT_EQ(preview.args.replacements, (std::vector<std::string>{"a=b", "c=="}));
  EXPECT_EQ(preview.args.files, (std::vector<std::string>{"x.spc", "y.spc"}));
  Parsed tags = Parse({"tags", "--encoding", "auto", "x.spc"});
  ASSERT_FALSE(tags.status) << tags.err;
  EXPECT_EQ(tags.args.encoding, "auto");
}

TEST(Arguments, RefusalsExitWithOneLineOnStandardError) {
  const std::vector<const char*> refused[] = {
      {},
      {"a.spc"},
      {"frobnicate", "a.spc"},
      {"tags"},
      {"rename", "--json"},
      {"preview", "--bogus", "a.spc"},
      {"tags", "--format=%2", "a.spc"},
      {"tags", "--trim", "a.spc"},
      {"preview", "--pad", "10", "a.spc"},
      {"preview", "--pad", "x", "a.spc"},
      {"preview", "--case", "camel", "a.spc"},
      {"preview", "--replace", "=x", "a.spc"},
      {"rename", "--replace", "abc", "a.spc"},
      {"preview", "--dry-run", "a.spc"},
      {"preview", "a.spc", "--format"},
      {"preview", "a.spc", "--files-from"},
      {"tags", "--jobs", "0", "a.spc"},
      {"preview", "--jobs", "-3", "a.spc"},
      {"rename", "--jobs", "two", "a.spc"},
  };
  for (const auto& argv : refused) {
    Parsed parsed = Parse(argv);
    // The first case has no words at all, and reading argv[0] of an empty vector is undefined.
    std::string line = argv.empty() ? "(none)" : argv[0];
    EXPECT_EQ(parsed.status, 2) << line;
    EXPECT_EQ(parsed.out, "") << line;
    // Must come before the newline check: for an empty text both find and size() - 1 give npos,
    // and the comparison would hold.
    ASSERT_FALSE(parsed.err.empty()) << line;
    EXPECT_EQ(parsed.err.rfind("quillory: ", 0), 0u) << parsed.err;
    // The first newline is also the last character, so the message is exactly one line.
    EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
  }
}

TEST(Arguments, UnknownOptionsNameTheNearestKnownOne) {
  // The message quotes the word as typed, value included, but suggests the bare option. Near names
  // cover swapped letters, another case and a cut-off ending; with nothing near, the text goes on
  // with "(see" instead.
  const std::pair<std::vector<const char*>, std::string> cases[] = {
      {{"preview", "--fromat=%2", "a"}, "unknown option '--fromat=%2', did you mean '--format'?"},
      {{"tags", "--jsno", "a"}, "unknown option '--jsno', did you mean '--json'?"},
      {{"rename", "-R", "a"}, "unknown option '-R', did you mean '--recursive'?"},
      {{"preview", "--xyzzy", "a"}, "unknown option '--xyzzy' (see"},
      {{"rename", "--dry", "a"}, "unknown option '--dry', did you mean '--dry-run'?"},
      {{"rename", "--recur", "a"}, "unknown option '--recur', did you mean '--recursive'?"},
      // A value that looks like an option is the option's value, not an unknown option.
      {{"preview", "--files-from", "--weird", "--bogus"}, "unknown option '--bogus' (see"},
  };
  for (const auto& [argv, message] : cases) {
    Parsed parsed = Parse(argv);
    EXPECT_EQ(parsed.status, 2) << message;
    EXPECT_NE(parsed.err.find(message), std::string::npos) << parsed.err;
  }
}

TEST(Arguments, OnConflictTakesItsTwoNamesOnly) {
  const std::pair<const char*, quillory::ClashRule> taken[] = {{"skip", quillory::ClashRule::kSkip},
                                                              {"suffix", quillory::ClashRule::kSuffix}};
  for (const char* command : {"preview", "rename"}) {
    for (const auto& [name, policy] : taken) {
      Parsed parsed = Parse({command, "--on-conflict", name, "a"});
      ASSERT_FALSE(parsed.status) << name << ": " << parsed.err;
      EXPECT_EQ(parsed.args.onConflict, policy) << name;
    }
  }
  // The enum's numbers are no names of a policy.
  for (const char* name : {"0", "1", "Suffix", "overwrite", ""}) {
    Parsed parsed = Parse({"rename", "--on-conflict", name, "a"});
    EXPECT_EQ(parsed.status, 2) << name;
    EXPECT_NE(parsed.err.find("'" + std::string(name) + "' is neither skip nor suffix"), std::string::npos)
        << parsed.err;
  }
  std::string help = Parse({"preview", "--help"}).out;
  // If help lacks the option, find gives npos and substr throws, which fails the test.
  std::string line = help.substr(help.find("--on-conflict"));
  line = line.substr(0, line.find('\n'));
  // The two spaces belong to the check: they show that the list of names ends after suffix.
  EXPECT_EQ(line.rfind("--on-conflict skip|suffix  ", 0), 0u) << line;
}

// Each command's help ends with what holds for it: undo and history read no FILE.
TEST(Arguments, EachCommandsHelpEndsWithItsOwnNotes) {
  const std::pair<const char*, const char*> cases[] = {
      {"tags", "A FILE or --files-from is needed"},
      {"preview", "A FILE or --files-from is needed"},
      {"rename", "Every batch is journaled"},
      {"undo", "the journal folder is unknown"},
      {"history", "the journal folder is unknown"},
  };
  for (const auto& [command, note] : cases) {
    std::string help = Parse({command, "--help"}).out;
    EXPECT_NE(help.find(note), std::string::npos) << command << ":\n" << help;
    // The conversion to std::string matters, since == on two const char* compares addresses and
    // not text.
    if (std::string(command) == "undo" || std::string(command) == "history") {
      EXPECT_EQ(help.find("FILE"), std::string::npos) << command << ":\n" << help;
    }
  }
  EXPECT_EQ(Parse({"help", "--help"}).out.find("FILE"), std::string::npos);
}

TEST(Arguments, HelpAndVersionGoToStandardOutput) {
  // The first element spells out its type, and the bare braces after it take theirs from it.
  for (const auto& argv : {std::vector<const char*>{"--help"}, {"--version"}, {"rename", "--help"}}) {
    Parsed parsed = Parse(argv);
    // Zero differs from an empty status: the program is done and has no command to run.
    EXPECT_EQ(parsed.status, 0) << argv[0];
    EXPECT_NE(parsed.out, "") << argv[0];
    EXPECT_EQ(parsed.err, "") << argv[0];
  }
  EXPECT_NE(Parse({"rename", "--help"}).out.find("--dry-run"), std::string::npos);
}

}  // namespace
