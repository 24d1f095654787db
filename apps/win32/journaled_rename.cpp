#include "apps/win32/journaled_rename.h"

#include <vector>

#include "batch/batch.h"

namespace quillory {

void RenameJournaled(Win32DialogPorts& win32) {
  char format[kFormatTextSize];
  win32.formatBox.ReadText(format, kFormatTextSize);
  std::vector<Row> rows = quillory::RowsOfTable(win32.table, win32.codec);
  quillory::RenameBatch batch(win32.mover, quillory::JournalPolicy::kGoOnWithout);
  // The encoding of the ANSI code page is the command line's default, named by no name.
  batch.Open(rows, {format, "", {}, true});
  quillory::MoveInPlace(win32.ports, rows, batch.Mover(), quillory::ClashRule::kSkip, nullptr);
  batch.Close();
}

}  // namespace quillory
