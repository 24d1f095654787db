/*
 * Formats rows as JSON lines or as a terminal table, with the outcome of the moves added for a
 * renaming. JSON carries the engine's exact bytes as code points, while table cells go through the
 * codec and lose their control characters.
 */
#include "cli/rows_output.h"

#include "cli/json_text.h"
#include "cli/terminal_text.h"
#include "cli/text_table.h"
#include "ui/move_error_text.h"
#include "ui/status_texts.h"

namespace {

constexpr char kColumnResult[] = "Result";

nlohmann::ordered_json PreviewObject(const Row& row) {
  return {{"original", BytesAsCodePoints(row.original)}, {"renamed", BytesAsCodePoints(row.renamed)}};
}

// A named row tells whether it moved, or why not; a status row was never to move.
std::string ResultText(const Row& row) { return row.named ? MoveErrorText(row.error) : ""; }

// The heading is the first row, and `withResult` adds a cell to it and to each row after it, so
// the columns stay aligned.
std::vector<TextRow> TextRows(const std::vector<Row>& rows, NameCodec& codec, bool withResult) {
  std::vector<TextRow> textRows;
  textRows.reserve(rows.size() + 1);
  textRows.push_back({kColumnOriginal, kColumnRenamed});
  if (withResult) textRows.back().push_back(kColumnResult);
  for (const Row& row : rows) {
    textRows.push_back({TerminalText(codec, row.original), TerminalText(codec, row.renamed)});
    if (withResult) textRows.back().push_back(ResultText(row));
  }
  return textRows;
}

}  // namespace

void AppendPreviewJson(const Row& row, std::string& out) { AppendJsonLine(PreviewObject(row), out); }

void AppendRenameJson(const Row& row, std::string& out) {
  nlohmann::ordered_json object = PreviewObject(row);
  object["moved"] = row.moved;
  // A status row also has `moved` false, but it gets no error because no move was due.
  if (row.named && !row.moved) object["error"] = MoveErrorText(row.error);
  AppendJsonLine(object, out);
}

// Without rows nothing is appended, not even the heading.
void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out) {
  if (!rows.empty()) AppendTextTable(TextRows(rows, codec, false), out);
}

void AppendRenameTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out) {
  if (!rows.empty()) AppendTextTable(TextRows(rows, codec, true), out);
}
