/*
 * Turns the rows of a finished batch, or plain counts from the caller, into one-line summaries.
 * The two summaries of rows sort them by `outcome` and by the rows' flags, then append the
 * commonest failure, which is worked out in a second pass over the same rows. Most parts whose
 * count is zero are left out, so such a part brings its own separator. Nothing here keeps state or
 * changes a row.
 */
#include "batch/outcome_words.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "core/move_error_text.h"

namespace quillory {

namespace {

// `reason` goes first: where it is set, `error` may still be its default, MoveFailed, which says
// less.
const char* FailureText(const Row& row) { return row.reason != nullptr ? row.reason : MoveErrorText(row.error); }

// " (reason)" of the rows that held a name and did not move, "most: " in front when they
// do not all share it; empty when none failed.
std::string CommonestFailure(const std::vector<Row>& rows) {
  // Keyed by the words, not the pointer, so equal texts from different sources count together; the
  // views copy nothing and need the texts to outlive the map.
  std::map<std::string_view, size_t> reasons;
  size_t failed = 0;
  for (const Row& row : rows) {
    if (row.Failed()) ++failed, ++reasons[FailureText(row)];
  }
  if (failed == 0) return "";
  // At a tie the first in sort order wins, as the map is sorted and max_element keeps the first of
  // the largest. Three failures, two of them alike, get "most: "; three alike do not.
  auto commonest = std::max_element(reasons.begin(), reasons.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
  return std::string(" (") + (commonest->second == failed ? "" : "most: ") + std::string(commonest->first) + ")";
}

// `one` and `more` bring their leading space; zero takes `more`: "0 files".
std::string Count(int number, const char* one, const char* more) {
  return std::to_string(number) + (number == 1 ? one : more);
}

// The files a batch moved along with the songs, and the playlists it rewrote and made.
std::string FilingText(size_t along, size_t rewritten, size_t made) {
  std::string words = along == 0 ? "" : "; " + Count(static_cast<int>(along), " file", " files") + " went along";
  if (rewritten > 0) words += "; " + Count(static_cast<int>(rewritten), " playlist", " playlists") + " rewritten";
  if (made > 0) words += "; " + Count(static_cast<int>(made), " playlist", " playlists") + " written";
  return words;
}

}  // namespace

std::string RenameOutcomeText(const std::vector<Row>& rows) {
  size_t renamed = 0, unpacked = 0, left = 0, skipped = 0, failed = 0, duplicates = 0;
  size_t along = 0, rewritten = 0, made = 0;
  for (const Row& row : rows) {
    if (row.companion || row.made) {  // not songs: told apart, a failure among the failures
      along += row.companion && row.Moved();
      rewritten += row.rewritten;
      made += row.made && row.Moved();
      failed += row.Failed();
      continue;
    }
    // Counted on top of the row's own group below: copies are no further group to add up.
    duplicates += !row.duplicateOf.empty();
    // The conditional yields a counter itself, not its value, so the ++ lands on it. The order
    // matters: an unpacked member is caught before Moved() could call it renamed, and what falls
    // through is named and kNotMoved, a failure.
    ++(!row.named || row.outcome == RowOutcome::kKeptName ? left
      : row.unpacked                                      ? unpacked
      : row.Moved()                                       ? renamed
      : row.outcome == RowOutcome::kSkipped               ? skipped
                                                          : failed);
  }
  std::string skips = skipped == 0 ? "" : std::to_string(skipped) + " skipped (their new name is taken), ";
  std::string copies = duplicates == 0 ? "" : " (" + std::to_string(duplicates) + (duplicates == 1 ? " a copy" : " copies") + " of another file)";
  std::string sets = unpacked == 0 ? "" : std::to_string(unpacked) + " unpacked, ";
  return std::to_string(renamed) + " renamed, " + sets + std::to_string(left) + " left as they are" + copies + ", " +
         skips + std::to_string(failed) + " failed" + CommonestFailure(rows) + FilingText(along, rewritten, made);
}

// Every row that is not Moved() counts as left, but only those that Failed() feed the reason. With
// 5 rows, 3 of them moved, and `alreadyBack` 2: "3 moved back, 2 already under their old names, 2
// left"; `alreadyBack` is not taken off the rows.
std::string UndoOutcomeText(const std::vector<Row>& rows, size_t alreadyBack) {
  size_t back = std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.Moved(); });
  std::string already = alreadyBack == 0 ? "" : std::to_string(alreadyBack) + " already under their old names, ";
  return std::to_string(back) + " moved back, " + already + std::to_string(rows.size() - back) + " left" +
         CommonestFailure(rows);
}

std::string MadeFilesUndoneText(size_t removed, size_t kept, size_t unpacked) {
  if (removed + kept == 0) return "";
  std::string words;
  if (unpacked > 0) words += ", " + Count(static_cast<int>(unpacked), " unpacked file", " unpacked files") + " removed";
  // Leaves out "0 made files" when all the removed ones were unpacked, and keeps the unsigned
  // difference from wrapping. With no unpacked files it runs even for `removed` 0, so `words` has
  // a first character to replace below.
  if (removed > unpacked || unpacked == 0) {
    words += ", " + Count(static_cast<int>(removed - unpacked), " made file", " made files") + " removed";
  }
  words[0] = ';';
  if (kept > 0) words += ", " + std::to_string(kept) + " kept (changed since they were made)";
  return words;
}

const char* ClashText(Clash clash) {
  return clash == Clash::kWithRow ? "another row wants the name" : clash == Clash::kWithFile ? "a file of the name exists" : "";
}

std::string ClashesLeftText(int marked) {
  return Count(marked, " row wants", " rows want") + " a new name that another row or an existing file has; the first row wins";
}

std::string ClashesNumberedText(int numbered) {
  return Count(numbered, " row was", " rows were") + " numbered apart from another row or an existing file";
}

}  // namespace quillory
