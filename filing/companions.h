#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// --companions: the files beside a folder's songs that belong to its set (images, text,
// playlists: every file that is no SPC file) go along when all of its songs go to one new
// folder, and a playlist among them is rewritten to the songs' new names.

// What becomes of one folder's companions.
struct CompanionFate {
  enum Kind {
    kAlong,       // every song goes to `newFolder`
    kSameFolder,  // every song stays in this folder: the companions are beside them still
    kSplit,       // the songs go to several folders
    kSongStays,   // a song keeps its place (no new name, a clash, not in the batch)
    kNoSong,      // the folder holds no song
  };
  Kind kind = kNoSong;
  std::string newFolder;
};

// `folder`: the companions' folder; `newFolders`: for each SPC file in it, the folder its
// new name lies in, or "" for one that stays where it is.
CompanionFate FateOfCompanions(const std::string& folder, const std::vector<std::string>& newFolders);

// Why a companion stays, for its row; null when it goes along.
const char* WhyCompanionStays(CompanionFate::Kind kind);

// Whether a file of the folder is a companion (no SPC file), and a playlist.
bool IsCompanionName(const std::string& name);
bool IsPlaylistName(const std::string& name);

// The playlist `text` of the folder `folder` (a full name with its separator) with each
// entry that `newNameOf` knows (by the entry's full name: relative entries below `folder`)
// replaced by the name it gives; comments, blank lines, line ends and every other entry as
// they were. `replaced` counts the entries replaced.
using NewNameOf = std::function<const std::string*(const std::string& fullName)>;
std::string RewritePlaylist(std::string_view text, const std::string& folder, const NewNameOf& newNameOf,
                            size_t& replaced);

}  // namespace quillory
