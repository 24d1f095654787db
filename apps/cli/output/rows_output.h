#pragma once

#include <string>
#include <vector>

#include "core/row.h"
#include "apps/cli/output/text_table.h"
#include "core/ports.h"

// One JSON line per row. `preview`: original, renamed, file, newFile (a row that holds a
// name), status, encoding (where each file's code page was chosen). `rename`: original, renamed, moved, error (a failed move), file, newFile,
// status, conflict (a row that clashed).
void AppendPreviewJson(const Row& row, std::string& out);
void AppendRenameJson(const Row& row, std::string& out);

// The same as tables for the terminal, under a heading.
void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out);

// The renaming's table, a row at a time as the moves are done: its columns are fitted to
// the preview's cells (a result gets the room of the longest), so the result of each row
// can follow as soon as it is known.
class RenameTable {
 public:
  RenameTable(const std::vector<Row>& rows, NameCodec& codec);
  void AppendHeading(std::string& out) const;  // nothing for no rows
  void AppendRow(size_t index, const Row& row, std::string& out) const;

 private:
  std::vector<TextRow> cells_;  // the heading, then every row's cells
  std::vector<size_t> widths_;
};
