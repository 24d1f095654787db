#include "apps/cli/output/rows_output.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "journal/journal_lines.h"
#include "journal/json_text.h"
#include "system/path.h"
#include "system/platform.h"
#include "apps/cli/output/row_status.h"
#include "apps/cli/output/terminal_text.h"
#include "core/move_error_text.h"
#include "core/status_texts.h"

namespace quillory {

namespace {

constexpr char kColumnResult[] = "Result";
constexpr char kColumnNote[] = "Note";

// --folders: the folders a row's move made (a preview's: would make), full names.
void AddFiles(const Row& row, JsonLine& line) {
  std::string converted;
  line.AddName(row.folder ? "folder" : "file", FileSystemNameAsUtf8(row.file, converted));
  if (row.fromSet) line.AddName("member", row.set->member);
  if (row.named && !row.folder && !row.newFile.empty()) line.AddName("newFile", FileSystemNameAsUtf8(row.newFile, converted));
  if (!row.duplicateOf.empty()) line.AddName("duplicateOf", FileSystemNameAsUtf8(row.duplicateOf, converted));
  if (row.foldered->folders.empty()) return;
  std::vector<std::string> folders;
  for (const std::string& folder : row.foldered->folders) folders.emplace_back(FileSystemNameAsUtf8(folder, converted));
  line.AddNames("folders", folders);
}

constexpr char kSkippedText[] = "skipped";
constexpr char kWrittenText[] = "written";

const char* MoveResultText(const Row& row) {
  if ((row.folder || row.made || row.rewritten) && row.reason != nullptr) return row.reason;
  if (row.made && row.Moved()) return kWrittenText;
  if (row.unpacked) return kMoveTextMade;
  if (row.outcome == RowOutcome::kKeptName) return kMoveTextKeptName;
  if (row.outcome == RowOutcome::kSkipped) return kSkippedText;
  return row.reason != nullptr && !row.Moved() ? row.reason : MoveErrorText(row.error);
}

constexpr char kLeftText[] = "left";

// A named row tells whether it moved, or why not; a duplicate that it was left; a status
// row was never to move (one an edit left keeps its name).
std::string ResultText(const Row& row) {
  if (!row.duplicateOf.empty()) return kLeftText;
  return row.named || row.outcome == RowOutcome::kKeptName ? MoveResultText(row) : "";
}

// A file's own name as the file system holds it, never through a tag's code page; a
// folder's row and a row without a file keep the engine's text. A set's member shows
// behind its set's name, as the set holds its name (UTF-8). `own` holds what the view
// shows where it is made (converted, or joined).
std::optional<std::string_view> ShownOriginal(const Row& row, std::string& own) {
  if (row.file.empty() || row.folder) return std::nullopt;
  std::string_view name = FileSystemNameAsUtf8(row.file, own);
  name.remove_prefix(FolderLengthOf(name));
  if (!row.fromSet || row.set->memberIndex < 0) return name;
  own = std::string(name) + '/' + row.set->member;
  return own;
}

// A new name as it is (or would be) written to the file system, below the folder it goes in.
std::optional<std::string_view> ShownRenamed(const Row& row, std::string& own) {
  if (!row.named || row.folder || row.newFile.empty()) return std::nullopt;
  std::string_view name = FileSystemNameAsUtf8(row.newFile, own);
  const size_t base = row.foldered->base.size();
  return name.substr(base > 0 ? std::min(name.size(), base) : FolderLengthOf(name));
}

// The old keys first, as they were; then where the file is and will be.
JsonLine RowLine(const Row& row) {
  JsonLine line;
  std::string own;
  if (auto original = ShownOriginal(row, own)) {
    line.AddName("original", *original);
  } else {
    line.AddBytes("original", row.original);
  }
  if (auto renamed = ShownRenamed(row, own)) {
    line.AddName("renamed", *renamed);
  } else {
    line.AddText("renamed", row.renamed);
  }
  return line;
}

// What a row shows: its file, or for a folder's row (an undo's) the folder, in the folder above.
std::string ShownFile(const Row& row) { return row.folder ? WithoutClosingSeparators(row.file) : row.file; }

// Whether every row lies right in `here`.
bool LieIn(const std::vector<Row>& rows, const std::string& here) {
  return std::all_of(rows.begin(), rows.end(), [&](const Row& row) {
    std::string file = ShownFile(row);
    return WithoutClosingSeparators(std::string(FolderOf(file))) == WithoutClosingSeparators(here);
  });
}

std::vector<TextCells> TextRows(const std::vector<Row>& rows, NameCodec& codec, const ColumnNames& columns,
                              const std::string& here, bool withResult) {
  bool withNote = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return !ClashNote(row).empty(); });
  bool withFolders = !rows.empty() && (FromSeveralFolders(rows) || (columns.foldersOutsideHere && !LieIn(rows, here)));
  std::vector<TextCells> textRows;
  textRows.reserve(rows.size() + 1);
  textRows.push_back({columns.from, columns.to});
  if (withResult) textRows.back().push_back(kColumnResult);
  if (withNote) textRows.back().push_back(kColumnNote);
  for (const Row& row : rows) {
    const std::string file = ShownFile(row);
    std::string folder = withFolders ? TerminalName(ShownFolder(FolderOf(file), here)) : "";
    std::string own;
    auto original = ShownOriginal(row, own);
    textRows.push_back({folder + (original ? TerminalName(*original) : TerminalText(codec, row.original)),
                        TerminalText(codec, row.renamed)});
    if (withResult) textRows.back().push_back(ResultText(row));
    if (withNote) textRows.back().push_back(ClashNote(row));
  }
  return textRows;
}

// The room a result may need before it is known.
size_t LongestMoveErrorText() {
  size_t longest = 0;
  // Counts on the error values running without gaps from MoveOk to MoveFailed; one outside that
  // range would not be measured.
  for (int error = MoveOk; error <= MoveFailed; ++error) {
    longest = std::max(longest, std::string_view(MoveErrorText(static_cast<MoveError>(error))).size());
  }
  return std::max(longest, std::string_view(kMoveTextKeptName).size());
}

}  // namespace

bool FromSeveralFolders(const std::vector<Row>& rows) {
  const std::string first = ShownFile(rows.front());
  return std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
    std::string file = ShownFile(row);
    return FolderOf(file) != FolderOf(first);
  });
}

// A folder as the rows show it: relative to `here` ("" for `here` itself), with its separator.
std::string ShownFolder(std::string_view folder, const std::string& here) {
  namespace fs = std::filesystem;
  // lexically_relative would keep a trailing separator, and the one added at the end would double
  // it. With `here` as "/music", "/music/a/" is cut to "/music/a", becomes "a" and is shown as
  // "a/". A lone "/" is not cut.
  std::string_view bare = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
  fs::path relative = fs::path(bare).lexically_relative(fs::path(here));
  // No relative form exists, as between two drives, so the full folder is shown.
  if (relative.empty()) return std::string(folder);
  if (relative == ".") return "";
  return relative.string() + kFolderSeparator;
}

const ColumnNames kRenameColumns{kColumnOriginal, kColumnRenamed};
const ColumnNames kUndoColumns{"Name now", "Old name", true};

void AppendPreviewJson(const Row& row, std::string& out) {
  JsonLine line = RowLine(row);
  AddFiles(row, line);
  line.AddText("status", PreviewStatus(row));
  if (row.encoding != nullptr) line.AddText("encoding", row.encoding);
  line.AppendTo(out);
}

void AppendRenameJson(const Row& row, std::string& out) {
  JsonLine line = RowLine(row);
  line.AddBool("moved", row.Moved());
  if (row.Failed() && !row.folder && !row.made && !row.rewritten) line.AddText("error", MoveResultText(row));
  AddFiles(row, line);
  line.AddText("status", RenameStatus(row));
  if (row.clash != Clash::kNone) line.AddBool("conflict", true);
  line.AppendTo(out);
}

void AppendPreviewTable(const std::vector<Row>& rows, NameCodec& codec, const TableLayout& layout,
                        std::string& out) {
  if (!rows.empty()) AppendTextTable(TextRows(rows, codec, kRenameColumns, layout.here, false), out, layout.width);
}

// The result column gets the room of the longest result before the widths are fitted.
RenameTable::RenameTable(const std::vector<Row>& rows, NameCodec& codec, const ColumnNames& columns,
                         const TableLayout& layout)
    : cells_(TextRows(rows, codec, columns, layout.here, true)), fitted_(layout.width > 0) {
  constexpr size_t kResult = 2;
  bool named = std::any_of(rows.begin(), rows.end(), [](const Row& row) { return row.named; });
  // Blanks in one cell widen the whole column, since a width is the largest over all rows, and
  // AppendRow overwrites them. Without a named row every result is empty, so no room is held.
  if (named && cells_.size() > 1) cells_[1][kResult] = std::string(LongestMoveErrorText(), ' ');
  widths_ = TextColumnWidths(cells_, layout.width);
}

void RenameTable::AppendHeading(std::string& out) const {
  if (cells_.size() > 1) AppendTextRow(cells_[0], widths_, out, fitted_);
}

void RenameTable::AppendRow(size_t index, const Row& row, std::string& out) const {
  // The heading shifts the rows by one: index 0 is cells_[1]. Working on a copy leaves the planned
  // cells as they were.
  TextCells cells = cells_[index + 1];
  cells[2] = ResultText(row);
  AppendTextRow(cells, widths_, out, fitted_);
}

}  // namespace quillory
