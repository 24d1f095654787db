#pragma once

namespace quillory {

struct CommandEntry;

// preview and rename: rename is a preview whose rows then move.
struct RenameOptions {
  bool dryRun = false;     // stop after the preview
  bool noJournal = false;  // keep no journal of the batch
};

extern const quillory::CommandEntry kPreviewCommand;
extern const quillory::CommandEntry kRenameCommand;

struct Job;
class Report;
class ListEdit;

// The run of preview, rename and edit: `renaming`, the rows move once previewed; `edit`,
// when given, edits the checked rows before they move.
int RunPreviewOrRename(Job& job, Report& report, int& moved, bool renaming, ListEdit* edit = nullptr);

}  // namespace quillory
