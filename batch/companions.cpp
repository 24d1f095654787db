/*
 * Plans what becomes of the files lying beside the songs and, once the moves are done, puts the
 * songs' new names into the playlists among them. AddCompanionRows gathers, folder by folder,
 * where the SPC files go, takes one fate for the folder's companions from that, and appends their
 * rows behind the songs before looking for clashes. RewriteCompanionPlaylists reads from the same
 * rows what moved, so it must run after the moves.
 */
#include "batch/companions.h"

#include <cctype>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "filing/companions.h"
#include "journal/journal_lines.h"
#include "system/file_contents.h"
#include "system/folder_files.h"
#include "system/journal_file.h"
#include "system/made_file.h"
#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

// A playlist larger than this is no set's: it is left as it is.
constexpr size_t kLargestPlaylist = 16 << 20;

constexpr char kStaysNameTaken[] = "stays: a file of its name is in the new folder";
constexpr char kStaysNameWanted[] = "stays: another row wants its name";
constexpr char kNotRewritten[] = "the journal could not be written";

// Names as the system compares them.
std::string Key(std::string name) {
  if (NamesIgnoreCase()) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Where the song of `row` goes, or "" when it keeps its place.
std::string NewFolderOf(const Row& row, bool skipClashes) {
  const bool stays = !row.named || (skipClashes && row.clash != Clash::kNone);
  return stays ? "" : FolderOf(row.newFile);
}

// The companions of one folder, after its songs' fate.
void AddCompanionsOf(const std::string& folder, const std::vector<std::string>& names, const CompanionFate& fate,
                     const Row& song, NameCodec& codec, std::vector<Row>& companions) {
  const char* why = WhyCompanionStays(fate.kind);
  for (const std::string& name : names) {
    Row row;
    row.companion = true;
    row.original = codec.ToEngine(name);
    row.file = folder + name;
    row.reason = why;
    if (why == nullptr) {
      const char* songName = AfterLastSeparator(song.renamed.c_str());
      row.named = true;
      // The song's folders with the companion's own name: beside "m/a.spc", "b.txt" becomes
      // "m/b.txt".
      row.renamed = song.renamed.substr(0, static_cast<size_t>(songName - song.renamed.c_str())) + row.original;
      row.newFile = fate.newFolder + name;
      RowFolders& foldered = row.foldered.Edit();
      const RowFolders& songs = *song.foldered;
      foldered.base = songs.base;
      // The song's last element is its file name, which gives way to the companion's: {"m",
      // "a.spc"} becomes {"m", "b.txt"}. An empty list has no last element to step back over.
      foldered.elements.assign(songs.elements.begin(), songs.elements.end() - (songs.elements.empty() ? 0 : 1));
      foldered.elements.push_back(name);
    } else {
      row.renamed = row.original;
    }
    companions.push_back(std::move(row));
  }
}

// A companion never replaces a file, nor takes a name another row has: it stays then.
void KeepClashingCompanions(std::vector<Row>& rows, size_t songs) {
  std::unordered_set<std::string> wanted;
  for (size_t i = 0; i < songs; ++i) {
    if (rows[i].named) wanted.insert(Key(rows[i].newFile));
  }
  for (size_t i = songs; i < rows.size(); ++i) {
    Row& row = rows[i];
    if (!row.named) continue;
    // Tested before the insert below, so a companion that stays because of a file claims no name
    // from later ones.
    if (IsTakenByAnotherFile(row.file, row.newFile)) {
      row.clash = Clash::kWithFile;
      // The insert both asks and claims: the songs were entered first, so they win, and among
      // companions the earlier row does.
      row.reason = kStaysNameTaken;
    } else if (!wanted.insert(Key(row.newFile)).second) {
      row.clash = Clash::kWithRow;
      row.reason = kStaysNameWanted;
    } else {
      continue;
    }
    row.named = false;
    row.renamed = row.original;
    row.newFile.clear();
  }
}

}  // namespace

size_t AddCompanionRows(std::vector<Row>& rows, size_t songs, bool skipClashes, NameCodec& codec) {
  std::unordered_map<std::string, size_t> rowOf;
  std::map<std::string, size_t> folders;  // each folder with a named song, and one of them
  for (size_t i = 0; i < songs; ++i) {
    rowOf.emplace(Key(rows[i].file), i);
    if (rows[i].named) folders.emplace(FolderOf(rows[i].file), i);
  }
  // Gathered apart: AddCompanionsOf holds a reference into `rows`, which growing `rows` could
  // leave dangling.
  std::vector<Row> companions;
  for (const auto& [folder, anySong] : folders) {
    FolderListing listing;
    std::string reason;
    if (!ListFolder(folder, listing, reason)) continue;  // what it holds is not known whole: none go
    std::vector<std::string> newFolders, names;
    size_t song = anySong;
    for (const std::string& name : listing.files) {
      auto row = rowOf.find(Key(folder + name));
      // A copy of a song the batch files stays behind alone: its set is filed all the same.
      if (HasSpcExtension(name) && row != rowOf.end() && !rows[row->second].duplicateOf.empty()) continue;
      if (HasSpcExtension(name)) {
        // An SPC file with no row counts as staying, like a song that keeps its place.
        newFolders.push_back(row == rowOf.end() ? "" : NewFolderOf(rows[row->second], skipClashes));
        // anySong may be a clashing row that skipClashes holds back, so the folders are copied
        // from a song that is to go.
        if (row != rowOf.end() && !newFolders.back().empty()) song = row->second;
      } else if (row == rowOf.end() && IsCompanionName(name)) {
        names.push_back(name);
      }
    }
    AddCompanionsOf(folder, names, FateOfCompanions(folder, newFolders), rows[song], codec, companions);
  }
  rows.insert(rows.end(), companions.begin(), companions.end());
  // Only now, with every folder's rows in place, can companions from two folders wanting one name
  // be seen.
  KeepClashingCompanions(rows, songs);
  return companions.size();
}

void RewriteCompanionPlaylists(std::vector<Row>& rows, size_t songs, size_t begin, size_t end,
                               RenameJournal* journal) {
  std::unordered_map<std::string, std::string> newNames;  // a moved song's old full name: its new name
  for (size_t i = 0; i < songs; ++i) {
    const Row& song = rows[i];
    if (song.Moved()) newNames.emplace(Key(song.file), song.newFile.substr(FolderOf(song.newFile).size()));
  }
  const NewNameOf newNameOf = [&](const std::string& fullName) -> const std::string* {
    auto it = newNames.find(Key(fullName));
    return it == newNames.end() ? nullptr : &it->second;
  };
  for (size_t i = begin; i < end; ++i) {
    Row& row = rows[i];
    // The reason AddCompanionsOf stored is what tells this fate here; another text in its place
    // would leave the playlist out.
    const bool beside = row.reason == WhyCompanionStays(CompanionFate::kSameFolder);
    if (!row.companion || !IsPlaylistName(row.file) || !(row.Moved() || beside)) continue;
    const std::string& path = row.Moved() ? row.newFile : row.file;
    std::string old;
    size_t replaced = 0;
    if (!ReadWholeFile(path, kLargestPlaylist, old)) continue;
    // Given the old folder even when the playlist has moved: newNames is keyed by the songs' old
    // full names.
    const std::string text = RewritePlaylist(old, FolderOf(row.file), newNameOf, replaced);
    if (replaced == 0) continue;
    const FileIdentity before = IdentityOf(path);
    // Recorded before the write, with the old bytes and the time taken above; if that fails, the
    // playlist is left untouched.
    if (journal != nullptr &&
        !journal->RecordRewrittenFile(path, old, before.modified, text.size(), ContentHash(text))) {
      row.reason = kNotRewritten;
      continue;
    }
    std::string error;
    row.rewritten = WriteFileOver(path, text, error);
  }
}

}  // namespace quillory
