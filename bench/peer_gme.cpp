// The peer: a general game-music library's tag reading over the same files. Each file is
// opened in its info-only mode and its track info read and freed, which is what a player
// does to list a folder.
//
// usage: bench_peer_gme LIST

#include <gme/gme.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_peer_gme LIST\n");
    return 2;
  }
  std::ifstream list(argv[1]);
  if (!list) {
    std::perror(argv[1]);
    return 2;
  }
  unsigned long count = 0;
  unsigned long opened = 0;
  unsigned long textBytes = 0;
  std::string path;
  while (std::getline(list, path)) {
    ++count;
    Music_Emu* emu = nullptr;
    if (gme_open_file(path.c_str(), &emu, gme_info_only) != nullptr) continue;
    gme_info_t* info = nullptr;
    if (gme_track_info(emu, &info, 0) == nullptr) {
      ++opened;
      textBytes += std::strlen(info->song) + std::strlen(info->game) + std::strlen(info->author);
      gme_free_info(info);
    }
    gme_delete(emu);
  }
  std::printf("%lu files, %lu read, %lu bytes of text\n", count, opened, textBytes);
  return 0;
}
