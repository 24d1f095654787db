#pragma once

#include <vector>

#include "batch/row.h"
#include "journal/rename_journal.h"
#include "tags/spc_tag.h"

namespace quillory {

// --playlist: a row for the playlist of every folder that receives named songs, and the
// playlists written once the songs have moved.

// Appends those rows behind the others; a playlist whose name a file or another row has is
// a clash, never replaced. Returns how many were added.
size_t AddPlaylistRows(std::vector<Row>& rows, NameCodec& codec);

// The tags of the first `count` rows, which pair with the file list's entries in order.
std::vector<const SpcTag*> TagsOfRows(size_t count);

// Writes each playlist row's file, of the songs that moved into its folder (and those
// already there under their new names), journaled before it is made; `songs` rows come
// first, paired with `tags`. A playlist whose folder received no song is not written.
void WritePlaylists(std::vector<Row>& rows, size_t songs, const std::vector<const SpcTag*>& tags,
                    RenameJournal* journal, NameCodec& codec);

}  // namespace quillory
