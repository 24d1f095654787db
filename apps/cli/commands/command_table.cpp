/*
 * Holds the fixed table of commands and finds an entry in it by its exact name.
 */
#include "apps/cli/commands/command_entry.h"

#include <array>

#include "apps/cli/commands/edit_command.h"
#include "apps/cli/commands/help_command.h"
#include "apps/cli/commands/history_command.h"
#include "apps/cli/commands/preview_rename_command.h"
#include "apps/cli/commands/tags_command.h"
#include "apps/cli/commands/undo_command.h"

namespace quillory {

namespace {

// The size is written out: with fewer than 7 entries the rest would be null, and CommandNamed
// reads each one's name.
constexpr std::array<const CommandEntry*, 7> kCommands = {
    &kTagsCommand, &kPreviewCommand, &kRenameCommand, &kEditCommand, &kHelpCommand, &kUndoCommand, &kHistoryCommand,
};

}  // namespace

std::span<const CommandEntry* const> Commands() { return kCommands; }

const CommandEntry* CommandNamed(std::string_view name) {
  for (const CommandEntry* command : kCommands) {
    if (command->name == name) return command;
  }
  return nullptr;
}

}  // namespace quillory
