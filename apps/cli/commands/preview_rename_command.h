#pragma once

namespace quillory {
struct CommandEntry;
}

// preview and rename: rename is a preview whose rows then move.
struct RenameOptions {
  bool dryRun = false;     // stop after the preview
  bool noJournal = false;  // keep no journal of the batch
};

extern const quillory::CommandEntry kPreviewCommand;
extern const quillory::CommandEntry kRenameCommand;
