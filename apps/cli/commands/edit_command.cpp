// edit: rename's rows, edited in the user's editor before they move.
#include "apps/cli/commands/edit_command.h"

#include <cstdlib>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/cli/commands/command_entry.h"
#include "apps/cli/commands/preview_rename_command.h"
#include "apps/cli/edit/edit_session.h"
#include "apps/cli/input/command_options.h"
#include "apps/cli/job.h"
#include "apps/cli/output/say.h"
#include "apps/cli/output/terminal_text.h"
#include "system/editor.h"
#include "system/journal_file.h"

namespace quillory {

namespace {

constexpr char kEditFooter[] =
    "The rows go to a list in the temporary folder, opened in $VISUAL, else $EDITOR, else\n"
    "vi (notepad on Windows): one line a row, its number, a tab, its new name. Change the\n"
    "names, save and quit; the files are then renamed as rename renames them, and journaled.\n"
    "A list that cannot be taken whole renames nothing and is kept for --from.";

void AddEditOptions(CLI::App& command, Arguments& args) {
  AddFileOptions(command, args);
  AddNamingOptions(command, args);
  // The parser writes straight into this field, so `args` must stay in place until parsing is
  // done.
  command.add_option("--from", args.own.Of<EditOptions>().from,
                     "Read the edited list from FILE instead of opening an editor\n(a list an earlier edit kept)")
      ->type_name("FILE");
  command.footer(kEditFooter);
}

// Unlike rename's, this answer does not look at dryRun, so it is the same for all arguments.
bool EditMoves(const Arguments&) { return true; }

// Gathers what the edit needs, then hands over to the run shared with preview and rename, which
// calls back into `edit` between its first checks and the moves.
int RunEdit(Job& job, Report& report, int& moved) {
  EditSetup setup;
  setup.folders = job.args.folders;
  setup.editor = EditorCommand([](const char* name) { return std::getenv(name); });
  setup.here = CurrentFolder();
  setup.rerun = ProgramName() + " edit";
  // A list that cannot be read refuses the command line before a file is read.
  const std::string& from = job.args.own.Of<EditOptions>().from;
  if (!from.empty()) {
    std::string error;
    if (!ReadWholeFile(from, setup.fromText, error)) {
      return Refuse(std::cerr, "cannot read the list '" + TerminalName(from) + "': " + error, "edit");
    }
    // Set only after a successful read, so it does not name a list whose text is missing.
    setup.from = from;
  }
  // `setup` is moved from here and not used again. `edit` is lent by pointer and outlives the run,
  // which returns before this frame ends.
  ListEdit edit(std::move(setup));
  return RunPreviewOrRename(job, report, moved, true, &edit);
}

}  // namespace

// Filled in at compile time, so the entry is complete before any code can reach it through the
// table.
constinit const quillory::CommandEntry kEditCommand{
    .name = "edit", .help = "Edit the new names in an editor, then rename as rename does",
    .addOptions = AddEditOptions, .accept = AcceptFiles, .run = RunEdit, .makesNames = true, .moves = EditMoves};

}  // namespace quillory
