#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "journal/journal_lines.h"

// How the journal's readers tell the user what they found (a damaged line, a refusal): each
// face words the prefix and picks the stream.
using JournalSay = std::function<void(const std::string& message)>;

// The journals of `folder`, newest first (their names begin with their time), as full names.
std::vector<std::string> JournalsNewestFirst(const std::string& folder);

// A journal named by the user: a bare name is one of `folder`'s.
std::string JournalPathOf(const std::string& name, const std::string& folder);

// Reads and parses the journal at `path`; false (and said) when it cannot be read.
bool ReadBatch(const std::string& path, Batch& batch, const JournalSay& say);

void ReportDamages(const std::string& path, const Batch& batch, const JournalSay& say);

// The batch of a journal the user named, when it has something to undo; said otherwise.
bool ReadNamedBatch(const std::string& path, Batch& batch, const JournalSay& say);

// Whether `path` is the folder `folder` or lies below it (a closing separator aside).
bool LiesAtOrBelow(const std::string& path, const std::string& folder);

// Whether the batch was made in `folder` or below it: it ran there, or every file it moved
// lies there.
bool MadeIn(const BatchHeader& header, const std::string& folder);

// What the search for the batch to undo found.
enum class UndoSearch {
  Found,     // `path` and `batch` hold it
  NoneHere,  // none made here, but `path` and `batch` hold the newest made elsewhere
  None,      // no batch is left to undo
  Stopped,   // a journal could not be read (said)
};

// The newest batch of `folder` with something left to undo that was made in `here` or below
// it (in any folder when `here` is empty): a batch made elsewhere is only ever taken back by
// name. A journal that cannot be read stops the search: the batch it stands for might be
// the newest. Only Stopped is said; the face words the rest.
UndoSearch FindBatchToUndo(const std::string& folder, const std::string& here, std::string& path, Batch& batch,
                           const JournalSay& say);

// What a batch did, as history shows it.
struct BatchSummary {
  uint64_t moved = 0;
  uint64_t untold = 0;  // intents without an outcome: a batch cut short
  uint64_t restored = 0;
};

BatchSummary SummarizeBatch(const Batch& batch);
