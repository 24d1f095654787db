#pragma once

#include <QSettings>

namespace quillory {

// How the window files a collection along with its songs: the files beside them
// (--companions: their playlists follow the new names) and a playlist written in each
// folder that receives songs (--playlist).
struct FilingOptions {
  bool companions = false;
  bool playlist = false;
};

// "Companions" and "Playlist", each "true" or "false"; anything else is taken as not set.
FilingOptions FilingSetting(QSettings& settings);
void SaveFilingSettings(QSettings& settings, const FilingOptions& options);

inline constexpr char kMenuCompanions[] = "Companion files along";
inline constexpr char kMenuPlaylist[] = "Write a playlist";

}  // namespace quillory
