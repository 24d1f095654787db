#pragma once

// The built program run as a user runs it, in a temporary folder of built files.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "quillory_process.h"
#include "tests/system/new_temp_folder.h"

namespace fs = std::filesystem;

inline constexpr int kSpcSize = 66048;
inline constexpr int kSongOffset = 46;

// A complete SPC file whose text-form header holds `fields` (offset, bytes); all else 0.
inline std::string SpcBytes(std::initializer_list<std::pair<int, std::string>> fields) {
  std::string bytes(kSpcSize, '\0');
  bytes.replace(0, 33, "SNES-SPC700 Sound File Data v0.30");
  for (const auto& [offset, text] : fields) bytes.replace(offset, text.size(), text);
  return bytes;
}

inline std::string SongSpc(const std::string& song) { return SpcBytes({{kSongOffset, song}}); }
// The same tags over other sound: a song that clashes with the plain one but is no copy of it.
inline std::string SongSpc(const std::string& song, char sound) {
  return SpcBytes({{kSongOffset, song}, {0x200, std::string(1, sound)}});
}

inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// Each JSON line of `out` cut to `keys`, in the line's own order: for tests that look at
// some keys only.
inline std::string Only(const std::string& out, std::initializer_list<const char*> keys) {
  std::string lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    nlohmann::ordered_json object = nlohmann::ordered_json::parse(line), kept = nlohmann::ordered_json::object();
    for (auto& [key, value] : object.items()) {
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) kept[key] = value;
    }
    lines += kept.dump() + '\n';
  }
  return lines;
}

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override { folder_ = fs::canonical(NewTempFolder("quillory-cli")); }
  void TearDown() override { fs::remove_all(folder_); }

  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }
  std::string Full(const std::string& name) const { return (folder_ / name).string(); }

  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      std::ifstream file(entry.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << file.rdbuf();
      files[entry.path().filename().string()] = bytes.str();
    }
    return files;
  }

  Outcome Run(const std::vector<std::string>& arguments, const std::string& input = "") {
    return RunQuillory(arguments, folder_, input);
  }

  fs::path folder_;
};
