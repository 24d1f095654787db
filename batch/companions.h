#pragma once

#include <cstddef>
#include <vector>

#include "batch/row.h"
#include "journal/rename_journal.h"

namespace quillory {

// --companions: a row for each file beside the songs that is no SPC file, and the playlists
// among them rewritten once the songs have moved.

// Appends those rows behind the first `songs` rows: each goes along into its songs' new
// folder when every SPC file of its folder goes there, keeping its name, and otherwise
// stays with the reason. A companion whose new name a file or another row has stays too
// (it is never numbered). Returns how many were added.
size_t AddCompanionRows(std::vector<Row>& rows, size_t songs, bool skipClashes, NameCodec& codec);

// After the moves: each playlist among the rows [begin, end) that went along, or stays
// beside its renamed songs, gets their new names; its old bytes are journaled first.
void RewriteCompanionPlaylists(std::vector<Row>& rows, size_t songs, size_t begin, size_t end,
                               RenameJournal* journal);

}  // namespace quillory
