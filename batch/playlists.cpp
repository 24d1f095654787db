/*
 * Plans a playlist for each folder that named songs go to, then writes it once the moves are done.
 * AddPlaylistRows needs the songs' new names settled, and puts its rows behind all others, so that
 * WritePlaylists can pair the first `songs` rows with their tags by index. Both take the folder
 * from a full name, which is what ties a playlist's row to its songs.
 */
#include "batch/playlists.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "core/file_list_view.h"
#include "filing/playlist.h"
#include "journal/journal_lines.h"
#include "system/file_contents.h"
#include "system/made_file.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

// Row::reason keeps the bare pointer, so these texts must live as long as the rows do.
constexpr char kNoSongFiled[] = "no song was filed there";
constexpr char kNotWritten[] = "the journal could not be written";

bool IsSong(const Row& row) { return row.named && !row.made && !row.companion; }

}  // namespace

// The pointers go to the file list's own entries, which must stay in place until the playlists are
// written.
std::vector<const SpcTag*> TagsOfRows(size_t count) {
  std::vector<const SpcTag*> tags;
  for (const SpcTag& entry : FileListEntries()) {
    if (tags.size() == count) break;
    tags.push_back(&entry);
  }
  return tags;
}

size_t AddPlaylistRows(std::vector<Row>& rows, NameCodec& codec) {
  std::unordered_map<std::string, size_t> seen;
  std::unordered_set<std::string> wanted;  // a companion's new name may be a playlist's
  for (const Row& row : rows) {
    if (row.named) wanted.insert(row.newFile);
  }
  // Kept apart until the end: growing `rows` inside the loop would invalidate `song`.
  std::vector<Row> playlists;
  for (const Row& song : rows) {
    if (!IsSong(song)) continue;
    const std::string folder = FolderOf(song.newFile);
    if (!seen.emplace(folder, playlists.size()).second) continue;
    Row row;
    row.made = row.named = true;
    // With both names the same, PlanOfRows sees no move in this row.
    row.file = row.newFile = folder + PlaylistNameIn(folder);
    // Shown as the song's new name is: below the same folders.
    const char* name = AfterLastSeparator(song.renamed.c_str());
    row.renamed = song.renamed.substr(0, static_cast<size_t>(name - song.renamed.c_str())) +
                  codec.ToEngine(PlaylistNameIn(folder));
    if (!song.foldered->base.empty()) row.foldered.Edit().base = song.foldered->base;
    if (IsTakenByAnotherFile("", row.file)) {
      row.clash = Clash::kWithFile;
    } else if (wanted.count(row.file) != 0) {
      row.clash = Clash::kWithRow;
    }
    playlists.push_back(std::move(row));
  }
  rows.insert(rows.end(), playlists.begin(), playlists.end());
  return playlists.size();
}

void WritePlaylists(std::vector<Row>& rows, size_t songs, const std::vector<const SpcTag*>& tags,
                    RenameJournal* journal, NameCodec& codec) {
  std::unordered_map<std::string, std::vector<PlaylistSong>> byFolder;
  std::unordered_map<std::string, bool> received;
  for (size_t i = 0; i < songs && i < tags.size(); ++i) {
    const Row& song = rows[i];
    // A song that kept its name is listed too, but only one that moved makes the folder
    // `received`: two kept songs alone get no playlist.
    if (!IsSong(song) || !(song.Moved() || song.outcome == RowOutcome::kKeptName)) continue;
    const std::string folder = FolderOf(song.newFile);
    byFolder[folder].push_back(SongOf(*tags[i], song.newFile.substr(folder.size()), codec));
    received[folder] = received[folder] || song.Moved();
  }
  for (size_t i = songs; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (!row.made) continue;  // a companion
    const std::string folder = FolderOf(row.file);
    if (row.clash != Clash::kNone || !received[folder]) {
      row.outcome = RowOutcome::kSkipped;
      if (row.clash == Clash::kNone) row.reason = kNoSongFiled;
      continue;
    }
    const std::string text = PlaylistText(byFolder[folder]);
    // Recorded first, with its size and hash, so that a file made is one the journal knows. If
    // that fails nothing is made, and the row stays kNotMoved, a failure with its reason.
    if (journal != nullptr && !journal->RecordMadeFile(row.file, text.size(), ContentHash(text))) {
      row.reason = kNotWritten;
      continue;
    }
    std::string error;
    Making made = MakeNewFile(row.file, text, error);
    if (made == Making::kMade) row.outcome = RowOutcome::kMoved;
    // kExists here means a file took the name after AddPlaylistRows had found it free.
    row.error = made == Making::kExists ? MoveTargetExists : made == Making::kMade ? MoveOk : MoveFailed;
  }
}

}  // namespace quillory
