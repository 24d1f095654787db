#pragma once

#include <filesystem>
#include <string>
#include <vector>

// One run of the built `quillory`, as a shell runs it: in `folder`, with `input` on its
// standard input and its output caught whole.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome RunQuillory(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                    const std::string& input = "");
