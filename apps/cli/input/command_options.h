#pragma once

#include <optional>
#include <ostream>

#include "apps/cli/input/arguments.h"

namespace CLI {
class App;
}

namespace quillory {

// The options several commands share, each group added to one command's part of the parser.

// --json, and the footer of a command over the journal.
void AddJournalOptions(CLI::App& command, Arguments& args);
// A command over files: FILE, --files-from and how folders and lists are read, --jobs.
void AddFileOptions(CLI::App& command, Arguments& args);
void AddEncodingOption(CLI::App& command, Arguments& args);
// How the new names are made: --format, --encoding, the tidy options, clashes, folders.
void AddNamingOptions(CLI::App& command, Arguments& args);

// A command over files, once parsed: refused without a FILE or a list, or with --into
// without --folders.
std::optional<int> AcceptFiles(const CLI::App& app, Arguments& args, std::ostream& out, std::ostream& err);

}  // namespace quillory
