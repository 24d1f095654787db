#pragma once

// The built program run in a music folder of its own, with a journal folder of its own.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "quillory_process.h"
#include "tests/core/spc_files.h"

class MusicFolderRun : public testing::Test {
 protected:
  Outcome Run(const std::vector<std::string>& arguments) {
    return RunQuillory(arguments, music_.Path(), "", {"XDG_STATE_HOME=" + state_.Path().string()});
  }

  // Each JSON line's values of `keys`, joined by `separator`; `missing` where a line has none.
  static std::vector<std::string> JoinedValues(const std::string& out, std::initializer_list<const char*> keys,
                                               const std::string& separator, const std::string& missing) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json object = nlohmann::json::parse(line);
      std::string joined;
      for (const char* key : keys) {
        if (!joined.empty()) joined += separator;
        joined += object.contains(key) ? object[key].get<std::string>() : missing;
      }
      lines.push_back(joined);
    }
    return lines;
  }

  TempFolder music_;
  TempFolder state_;
};
