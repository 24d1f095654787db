#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "journal/journal_lines.h"
#include "system/journal_file.h"

namespace quillory {

// How the journal's readers tell the user what they found (a damaged line, a refusal): each
// face words the prefix and picks the stream.
using JournalSay = std::function<void(const std::string& message)>;

// The journals of `folder`, newest first (their names begin with their time), as full
// names. False (and said) when the folder cannot be trusted (another user's, or one others
// may write in) or cannot be read.
bool JournalsNewestFirst(const std::string& folder, std::vector<std::string>& paths, const JournalSay& say);

// A journal named by the user: a bare name is one of `folder`'s.
std::string JournalPathOf(const std::string& name, const std::string& folder);

// Reads and parses the journal at `path`; false (and said) when it cannot be read.
bool ReadBatch(const std::string& path, Batch& batch, const JournalSay& say);

// The same as history needs it: from the journal's first and last lines when they tell
// what the batch did (then `batch.summarized`), else from the whole journal.
bool ReadBatchSummary(const std::string& path, Batch& batch, const JournalSay& say);

void ReportDamages(const std::string& path, const Batch& batch, const JournalSay& say);

// The batch of a journal the user named, when it has something to undo; said otherwise.
bool ReadNamedBatch(const std::string& path, Batch& batch, const JournalSay& say);

// The same with `journal` opened to be appended to, holding the batch's lock first: a
// batch still running is refused. One of the journal folder `folder` (empty: none) is read
// only when that folder can be trusted.
bool ReadNamedBatch(const std::string& path, const std::string& folder, JournalFile& journal, Batch& batch,
                    const JournalSay& say);

// Whether `path` is the folder `folder` or lies below it (a closing separator aside).
bool LiesAtOrBelow(const std::string& path, const std::string& folder);

// Whether the batch was made in `folder` or below it: it ran there, or every file it moved
// lies there.
bool MadeIn(const BatchHeader& header, const std::string& folder);

// What the search for the batch to undo found.
enum class UndoSearch {
  Found,        // `path` and `batch` hold it, `journal` its lock
  NoneHere,     // none made here, but `path` and `batch` hold the newest made elsewhere
  OnlyPartly,   // none left here but partly undone ones: `path` holds the newest of them
  None,         // no batch is left to undo
  Stopped,      // a journal could not be read, or its batch is still running (said)
};

// The newest batch of `folder` with something left to undo that was made in `here` or below
// it (in any folder when `here` is empty), opened as ReadNamedBatch does: a batch made
// elsewhere is only ever taken back by name. A journal that cannot be read stops the
// search, and so does a batch still running that may be one made here: the batch it stands
// for might be the newest. Only Stopped is said; the face words the rest. A batch that
// ended, or whose undo did, is known by its journal's ends, without reading it all.
UndoSearch FindBatchToUndo(const std::string& folder, const std::string& here, std::string& path,
                           JournalFile& journal, Batch& batch, const JournalSay& say);

BatchSummary SummarizeBatch(const Batch& batch);

// How far a batch is undone, as history tells it.
enum class UndoState { kNo, kPartly, kYes };
UndoState UndoStateOf(const Batch& batch);

// Removes the journals of `folder` whose batch began more than `days` days before `now`
// (by the time in their names), but for a batch still running, and counts them in
// `removed`. Says what it cannot remove; false (and said) when the folder cannot be read.
bool PruneJournals(const std::string& folder, int days, std::chrono::system_clock::time_point now,
                   size_t& removed, const JournalSay& say);

}  // namespace quillory
