#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "batch/row.h"
#include "apps/cli/output/text_table.h"
#include "core/ports.h"

namespace quillory {

// One JSON line per row. `preview`: original, renamed, file, newFile (a row that holds a
// name), status, encoding (where each file's code page was chosen). `rename`: original, renamed, moved, error (a failed move), file, newFile,
// status, conflict (a row that clashed).
void AppendPreviewJson(const Row& row, std::string& out);
void AppendRenameJson(const Row& row, std::string& out);

// A folder as rows from several folders show it: relative to `here` ("" for `here` itself),
// with its separator.
std::string ShownFolder(std::string_view folder, const std::string& here);
bool FromSeveralFolders(const std::vector<Row>& rows);

// The headings of a table's two name columns.
struct ColumnNames {
  const char* from;
  const char* to;
  // The rows show their folder wherever it is not the one the command runs in (an undo's,
  // whose files may lie in folders of their own); else only when the rows' folders differ.
  bool foldersOutsideHere = false;
};
extern const ColumnNames kRenameColumns;  // Original, Renamed: the dialog's
extern const ColumnNames kUndoColumns;    // the name the file has now, the name it goes back to

// The same as tables for the terminal, under a heading. Rows from several folders show the
// folder of each, relative to the layout's.
void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, const TableLayout& layout,
                        std::string& out);

// The renaming's table, a row at a time as the moves are done: its columns are fitted to
// the preview's cells (a result gets the room of the longest), so the result of each row
// can follow as soon as it is known.
class RenameTable {
 public:
  RenameTable(const std::vector<Row>& rows, NameCodec& codec, const ColumnNames& columns,
              const TableLayout& layout);
  void AppendHeading(std::string& out) const;  // nothing for no rows
  void AppendRow(size_t index, const Row& row, std::string& out) const;

 private:
  std::vector<TextCells> cells_;  // the heading, then every row's cells
  std::vector<size_t> widths_;
  bool fitted_;
};

}  // namespace quillory
