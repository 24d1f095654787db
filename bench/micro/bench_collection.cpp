/*
 * Reads the list inside a static's initializer, so the first call does the file work and later
 * calls return the same vector.
 */
#include "bench_collection.h"

#include <cstdlib>
#include <fstream>

const std::vector<std::string>& BenchCollection() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> read;
    const char* folder = std::getenv("QUILLORY_BENCH_COLLECTION");
    if (folder == nullptr) return read;
    std::ifstream list(std::string(folder) + "/list.txt");
    for (std::string line; std::getline(list, line);) read.push_back(line);
    return read;
  }();
  return paths;
}
