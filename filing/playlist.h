#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/ports.h"
#include "tags/spc_tag.h"

namespace quillory {

// A playlist of the songs a batch filed into one folder: UTF-8, "#EXTM3U", then for each
// song "#EXTINF:SECONDS,ARTIST - SONG" and its file's name, in track order.

inline constexpr char kPlaylistSuffix[] = ".m3u8";

// One song of a playlist, in UTF-8.
struct PlaylistSong {
  std::string file;    // its name in the playlist's folder
  std::string title;   // "ARTIST - SONG", "SONG" without an artist, else the file's name
  int64_t seconds = -1;  // play and fade lengths; -1: the tags give none
  // Track order: the extended tag's disc and track, else the file name's, else none.
  bool tracked = false;
  int disc = 0;
  int track = 0;
  char letter = 0;
};

// The song the record of `tag` is, filed as `fileName` (a name on the file system); the
// tag's texts are converted from the engine's code page by `codec`.
PlaylistSong SongOf(const SpcTag& tag, const std::string& fileName, NameCodec& codec);

// The playlist's text: the songs with a track in track order, then the others in the
// natural order of their names.
std::string PlaylistText(std::vector<PlaylistSong> songs);

// The playlist's name in `folder` (a full name with its separator): the folder's own name
// with ".m3u8".
std::string PlaylistNameIn(const std::string& folder);

}  // namespace quillory
