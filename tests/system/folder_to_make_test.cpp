#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "system/folder_to_make.h"
#include "tests/core/spc_files.h"

namespace {
using namespace quillory;

namespace fs = std::filesystem;

std::vector<std::string> asked;

bool MayNotWrite(const std::string& folder) {
  asked.push_back(folder);
  return false;
}

// A folder to make is refused in one the user may not write, as the system answers (here a
// stand-in, so that it is tested as the superuser too), and asked of the deepest existing
// folder alone; a folder that exists needs no asking.
TEST(FolderToMake, IsRefusedInAFolderTheUserMayNotWrite) {
  TempFolder folder;
  fs::create_directory(folder.Path() / "closed");
  const std::string closed = folder.Path().string() + "/closed/";
  asked.clear();
  FolderToMake found = FindFolderToMake(closed + "x/y/", MayNotWrite);
  EXPECT_EQ(found.kind, FolderToMake::kUnwritable);
  EXPECT_EQ(found.existing, closed);
  EXPECT_EQ(found.missing, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(asked, (std::vector<std::string>{closed}));

  asked.clear();
  EXPECT_EQ(FindFolderToMake(closed, MayNotWrite).kind, FolderToMake::kExists);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(FindFolderToMake(closed + "x/", [](const std::string&) { return true; }).kind, FolderToMake::kMissing);
}

}  // namespace
