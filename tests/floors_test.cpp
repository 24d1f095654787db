// The house's floors held against every include of its code: a file includes headers of its
// own floor and of the floors below it only, and a face none of another face's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the ground up; apps/ holds the faces, all on the top floor.
constexpr std::string_view kFloors[] = {"system", "tags", "sets", "format", "core", "tidy", "filing", "journal", "batch", "apps"};

// The floor of a path below the repository's root; -1 for none (a bare name, a library's).
int FloorOf(std::string_view path) {
  std::string_view top = path.substr(0, path.find('/'));
  if (top.size() == path.size()) return -1;
  for (std::size_t floor = 0; floor < std::size(kFloors); ++floor) {
    if (kFloors[floor] == top) return static_cast<int>(floor);
  }
  return -1;
}

// "apps/cli" for a face's path; empty for the others.
std::string_view FaceOf(std::string_view path) {
  if (path.rfind("apps/", 0) != 0) return {};
  return path.substr(0, path.find('/', 5));
}

bool MayInclude(std::string_view file, std::string_view header) {
  const int floor = FloorOf(header);
  if (floor < 0) return true;
  if (floor > FloorOf(file)) return false;
  return FaceOf(header).empty() || FaceOf(header) == FaceOf(file);
}

std::vector<std::string> QuotedIncludes(const fs::path& file) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> includes;
  std::smatch match;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, match, kInclude)) includes.push_back(match[1].str());
  }
  return includes;
}

bool IsSource(const fs::path& file) {
  const std::string ending = file.extension().string();
  return ending == ".h" || ending == ".cpp" || ending == ".c" || ending == ".rc";
}

TEST(Floors, AnIncludeFromAHigherFloorOrAnotherFaceIsRefused) {
  struct Case {
    const char* file;
    const char* header;
    bool allowed;
  };
  const Case cases[] = {
      {"tags/id666.cpp", "apps/cli/run.h", false},     {"tags/id666.cpp", "system/path.h", true},
      {"journal/undo_batch.cpp", "batch/batch.h", false}, {"batch/batch.h", "journal/rename_journal.h", true},
      {"apps/qt/main.cpp", "apps/cli/run.h", false},   {"apps/cli/run.cpp", "apps/cli/job.h", true},
      {"apps/win32/win_main.cpp", "batch/batch.h", true}, {"core/preview.cpp", "format/strings.h", true},
      {"format/section.cpp", "section.h", true},        {"system/path.h", "tidy/tidy_options.h", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MayInclude(c.file, c.header), c.allowed) << c.file << " -> " << c.header;
}

TEST(Floors, NoIncludeRunsBackUp) {
  const fs::path root = fs::path(QUILLORY_SOURCE_DIR);
  int read = 0;
  for (std::string_view floor : kFloors) {
    ASSERT_TRUE(fs::is_directory(root / floor)) << floor << " was not found below " << root;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / floor)) {
      if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
      ++read;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      for (const std::string& header : QuotedIncludes(entry.path())) {
        EXPECT_TRUE(MayInclude(file, header)) << file << " includes " << header << ", which its floor may not";
      }
    }
  }
  EXPECT_GT(read, 0);
}

}  // namespace
