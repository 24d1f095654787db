#include "apps/cli/output/rows_output.h"

#include <algorithm>
#include <string_view>

#include "core/json_text.h"
#include "system/platform.h"
#include "apps/cli/output/row_status.h"
#include "apps/cli/output/terminal_text.h"
#include "core/move_error_text.h"
#include "core/status_texts.h"

namespace {

constexpr char kColumnResult[] = "Result";
constexpr char kColumnNote[] = "Note";

// The old keys first, as they were; then where the file is and will be.
JsonLine RowLine(const Row& row) {
  JsonLine line;
  line.AddBytes("original", row.original).AddBytes("renamed", row.renamed);
  return line;
}

void AddFiles(const Row& row, JsonLine& line) {
  std::string converted;
  line.AddName("file", FileSystemNameAsUtf8(row.file, converted));
  if (row.named) line.AddName("newFile", FileSystemNameAsUtf8(row.newFile, converted));
}

const char* MoveResultText(const Row& row) {
  if (row.keepsName) return kMoveTextKeptName;
  return row.reason != nullptr && !row.moved ? row.reason : MoveErrorText(row.error);
}

// A named row tells whether it moved, or why not; a status row was never to move.
std::string ResultText(const Row& row) { return row.named ? MoveResultText(row) : ""; }

std::vector<TextRow> TextRows(const std::vector<Row>& rows, NameCodec& codec, bool withResult) {
  bool withNote = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return !ClashNote(row).empty(); });
  std::vector<TextRow> textRows;
  textRows.reserve(rows.size() + 1);
  textRows.push_back({kColumnOriginal, kColumnRenamed});
  if (withResult) textRows.back().push_back(kColumnResult);
  if (withNote) textRows.back().push_back(kColumnNote);
  for (const Row& row : rows) {
    textRows.push_back({TerminalText(codec, row.original), TerminalText(codec, row.renamed)});
    if (withResult) textRows.back().push_back(ResultText(row));
    if (withNote) textRows.back().push_back(ClashNote(row));
  }
  return textRows;
}

// The room a result may need before it is known.
size_t LongestMoveErrorText() {
  size_t longest = 0;
  for (int error = MoveOk; error <= MoveFailed; ++error) {
    longest = std::max(longest, std::string_view(MoveErrorText(static_cast<MoveError>(error))).size());
  }
  return std::max(longest, std::string_view(kMoveTextKeptName).size());
}

}  // namespace

void AppendPreviewJson(const Row& row, std::string& out) {
  JsonLine line = RowLine(row);
  AddFiles(row, line);
  line.AddText("status", PreviewStatus(row));
  if (row.encoding != nullptr) line.AddText("encoding", row.encoding);
  line.AppendTo(out);
}

void AppendRenameJson(const Row& row, std::string& out) {
  JsonLine line = RowLine(row);
  line.AddBool("moved", row.moved);
  if (row.named && !row.moved && !row.keepsName) line.AddText("error", MoveResultText(row));
  AddFiles(row, line);
  line.AddText("status", RenameStatus(row));
  if (row.clash != Clash::None) line.AddBool("conflict", true);
  line.AppendTo(out);
}

void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, std::string& out) {
  if (!rows.empty()) AppendTextTable(TextRows(rows, codec, false), out);
}

RenameTable::RenameTable(const std::vector<Row>& rows, NameCodec& codec)
    : cells_(TextRows(rows, codec, true)), widths_(TextColumnWidths(cells_)) {
  constexpr size_t kResult = 2;
  bool named = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.named; });
  if (named && widths_.size() > kResult) widths_[kResult] = std::max(widths_[kResult], LongestMoveErrorText());
}

void RenameTable::AppendHeading(std::string& out) const {
  if (cells_.size() > 1) AppendTextRow(cells_[0], widths_, out);
}

void RenameTable::AppendRow(size_t index, const Row& row, std::string& out) const {
  TextRow cells = cells_[index + 1];
  cells[2] = ResultText(row);
  AppendTextRow(cells, widths_, out);
}
