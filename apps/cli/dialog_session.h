#pragma once

#include <string>
#include <vector>

#include "system/platform.h"
#include "apps/cli/shown_rows_table.h"
#include "batch/row.h"
#include "core/file_list_view.h"
#include "core/memory_ports.h"
#include "batch/batch.h"
#include "core/renamer_dialog.h"

namespace quillory {

// The dialog's logic driven as the dialog drives it, over in-memory ports: opened with a
// format, then a drop (which previews), then perhaps the Rename command.
class DialogSession {
 public:
  // `names`: how the new names are made, when not by the format alone.
  DialogSession(Platform& platform, const std::string& engineFormat, const LoadOptions& load,
                const NewNameMaker* names = nullptr);
  ~DialogSession();  // frees the file list
  DialogSession(const DialogSession&) = delete;
  DialogSession& operator=(const DialogSession&) = delete;

  // The preview's rows; `keepTable` leaves the table whole for the Rename command,
  // otherwise the preview goes to a table that points at its texts, emptied again here.
  std::vector<Row> DropAndPreview(Drop& drop, bool keepTable);
  // --folders: every row's new name made again with the format's own separators as
  // folders, below `into` (a full name with its separator) or else the file's own folder.
  // The table is left as the dialog made it; such rows are moved by the command line.
  void ApplyFolders(std::vector<Row>& rows, const std::string& into);
  // Column 1 of `row` in the kept table, and so what the Rename command reads for it.
  void SetNewName(std::size_t row, const std::string& text);
  // The dialog's ports over the kept table, for the batch's moves in place.
  const DialogPorts& Ports() const { return ports_; }

 private:
  MemoryNameTable table_;  // the dialog's own, kept for the Rename command
  ShownRowsTable shown_;   // a preview's that is only shown
  MemoryFormatBox formatBox_;
  MemoryRenameButton renameButton_;
  DialogPorts ports_;
};

}  // namespace quillory
