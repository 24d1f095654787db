/*
 * Turns a row's state into a stable code for scripts or a short note for the table. The tests run
 * in order and the first match wins, so their order decides for a row that fits several.
 * RenameStatus falls back on PreviewStatus for rows that had no move to tell of.
 */
#include "apps/cli/output/row_status.h"

#include <algorithm>
#include <string_view>

#include "apps/cli/output/terminal_text.h"
#include "system/path.h"

#include "batch/outcome_words.h"
#include "core/status_texts.h"

namespace quillory {

namespace {

struct StatusCode {
  const char* text;
  const char* code;
};

// Matched by content against the status text that a row without a name carries in `renamed`; a
// text not listed here comes out as "unknown".
constexpr StatusCode kStatusCodes[] = {
    {kStatusNotSpc, "notSpc"},           {kStatusFormatInvalid, "formatInvalid"},
    {kStatusSomeMissing, "someMissing"}, {kStatusNothingFound, "nothingFound"},
    {kStatusTooLong, "tooLong"},         {kStatusNameCut, "nameCut"},
    {kStatusNameOutsideCodePage, "nameOutsideCodePage"},
    {kStatusFolderInvalid, "folderInvalid"},
    {kStatusNameUnwritable, "nameUnwritable"},
    {kStatusNewNameDevice, "deviceName"},
    {kStatusSetUnreadable, "setUnreadable"},
    {kStatusNameEmpty, "emptyName"},
};

const char* MoveStatus(MoveError error) {
  switch (error) {
    case MoveOk: return "moved";
    case MoveTargetExists: return "targetExists";
    case MoveSourceMissing: return "sourceMissing";
    case MoveAccessDenied: return "accessDenied";
    case MoveNameTooLong: return "nameTooLong";
    case MoveFolderChanged: return "folderChanged";
    case MoveNoSafeRename: return "noSafeRename";
    case MoveOtherFileSystem: return "otherFileSystem";
    case MoveFileChanged: return "fileChanged";
    default: return "moveFailed";
  }
}

}  // namespace

const char* PreviewStatus(const Row& row) {
  if (!row.duplicateOf.empty()) return "duplicate";
  if (row.made) return row.clash != Clash::kNone ? "conflict" : "playlist";
  if (row.companion) return "companion";
  if (row.named) {
    // Suffixed is tested before the clash, so a row that clashed and was numbered reads
    // "suffixed", not "conflict".
    return row.suffixed ? "suffixed" : row.clash != Clash::kNone ? "conflict" : "named";
  }
  for (const StatusCode& status : kStatusCodes) {
    if (row.renamed == status.text) return status.code;
  }
  return "unknown";
}

const char* RenameStatus(const Row& row) {
  if (row.folder) return row.Moved() ? "folderRemoved" : "folderKept";
  if (row.unpacked) return "unpacked";
  if (row.made && row.renamed.empty()) return row.Moved() ? "fileRemoved" : "fileKept";  // an undo's
  if (row.rewritten && row.renamed.empty()) return row.Moved() ? "playlistRestored" : "playlistKept";
  if (row.made) return row.Moved() ? "made" : row.outcome == RowOutcome::kSkipped ? "skipped" : "notMade";
  // A companion that holds a name goes on to the tests below and tells how its own move went.
  if (row.companion && !row.named) return "companion";
  // Kept and skipped rows are settled before the move's error is looked at, so neither is reported
  // as a failed move.
  if (row.outcome == RowOutcome::kKeptName) return "unchanged";
  if (row.outcome == RowOutcome::kSkipped) return "skipped";
  if (!row.duplicateOf.empty()) return "duplicate";
  // `row.error` counts only when the row did not move; a moved row reads "moved" whatever the
  // field holds.
  return row.named ? MoveStatus(row.Moved() ? MoveOk : row.error) : PreviewStatus(row);
}

std::string ClashNote(const Row& row) {
  if (row.companion) {
    // The reason is told only if the companion did not move; when it was also rewritten, both
    // parts are joined by "; ".
    std::string note = row.reason != nullptr && !row.Moved() ? row.reason : "";
    if (row.rewritten) note += std::string(note.empty() ? "" : "; ") + "rewritten to the songs' new names";
    return note;
  }
  if (!row.duplicateOf.empty()) {
    const std::string& of = row.duplicateOf;
    // Searching backwards, base() gives the position just after the last separator, or the start
    // if there is none: "/music/a.spc" leaves "a.spc".
    auto name = std::find_if(of.rbegin(), of.rend(), IsFolderSeparator).base();
    return "same contents as " + TerminalName(std::string_view(&*name, static_cast<size_t>(of.end() - name)));
  }
  const char* why = ClashText(row.clash);
  return row.suffixed ? std::string("numbered: ") + why : why;
}

}  // namespace quillory
