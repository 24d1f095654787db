#pragma once

#include <filesystem>
#include <random>
#include <string>

// A new empty folder below the system's temporary folder, named `prefix` and a random
// number, made by this call alone: copies of the suite run side by side never share one.
inline std::filesystem::path NewTempFolder(const std::string& prefix) {
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::filesystem::path folder;
  do {
    folder = base / (prefix + "-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(folder));
  return folder;
}
