/*
 * Decides whether the files beside a folder's songs follow them, and rewrites playlists to the
 * songs' new names. FateOfCompanions compares folder names as exact strings, and WhyCompanionStays
 * turns the kind it found into a row's text. RewritePlaylist works line by line and leaves finding
 * the new names to its callback.
 */
#include "filing/companions.h"

#include <algorithm>

#include "system/folder_files.h"
#include "system/path.h"

namespace quillory {

namespace {

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

}  // namespace

CompanionFate FateOfCompanions(const std::string& folder, const std::vector<std::string>& newFolders) {
  CompanionFate fate;
  if (newFolders.empty()) return fate;
  // Tested before the folders are compared, because one staying song decides: {"b/", ""} is
  // kSongStays, not kSplit.
  if (std::any_of(newFolders.begin(), newFolders.end(), [](const std::string& to) { return to.empty(); })) {
    fate.kind = CompanionFate::kSongStays;
    return fate;
  }
  const bool oneFolder = std::all_of(newFolders.begin(), newFolders.end(),
                                     [&](const std::string& to) { return to == newFolders.front(); });
  // For the folder "a/", {"b/", "b/"} gives kAlong, {"a/", "a/"} kSameFolder and {"a/", "b/"}
  // kSplit.
  fate.kind = !oneFolder ? CompanionFate::kSplit
              : newFolders.front() == folder ? CompanionFate::kSameFolder
                                             : CompanionFate::kAlong;
  if (fate.kind == CompanionFate::kAlong) fate.newFolder = newFolders.front();
  return fate;
}

const char* WhyCompanionStays(CompanionFate::Kind kind) {
  switch (kind) {
    case CompanionFate::kAlong: return nullptr;
    case CompanionFate::kSameFolder: return "stays beside its songs";
    case CompanionFate::kSplit: return "stays: its folder's songs go to several folders";
    case CompanionFate::kSongStays: return "stays: a song of its folder keeps its place";
    case CompanionFate::kNoSong: return "stays: its folder holds no song";
  }
  return "stays";
}

bool IsCompanionName(const std::string& name) { return !HasSpcExtension(name); }

bool IsPlaylistName(const std::string& name) { return HasExtension(name, ".m3u") || HasExtension(name, ".m3u8"); }

std::string RewritePlaylist(std::string_view text, const std::string& folder, const NewNameOf& newNameOf,
                            size_t& replaced) {
  replaced = 0;
  std::string out;
  out.reserve(text.size());
  // Taken off first, or the mark would count as part of the first line and hide its '#' or its
  // name.
  if (text.substr(0, 3) == kUtf8Mark) {
    out += kUtf8Mark;
    text.remove_prefix(3);
  }
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::string_view ending = end == std::string_view::npos ? "" : "\n";
    // The '\r' goes to the ending, so the lookup gets the bare name and each line keeps its own
    // line end.
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
      ending = end == std::string_view::npos ? "\r" : "\r\n";
    }
    // A last line without '\n' takes all that is left, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string entry(line);
    const std::string* newName = nullptr;
    // In the folder "/m/", the entry "x.spc" is looked up as "/m/x.spc"; a name that is found is
    // written just as the callback gives it.
    if (!entry.empty() && entry[0] != '#') newName = newNameOf(IsAbsolutePath(entry) ? entry : folder + entry);
    out += newName != nullptr ? *newName : entry;
    out += ending;
    replaced += newName != nullptr;
  }
  return out;
}

}  // namespace quillory
