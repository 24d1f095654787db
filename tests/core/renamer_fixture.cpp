/*
 * Gives the tests short calls for the dialog's steps, working on ports held in memory and real
 * files in a temporary folder. Drop, preview and rename go through codecInUse and moverInUse, so a
 * test that swaps those pointers must do so before the first call.
 */
#include "tests/core/renamer_fixture.h"

#include <filesystem>

#include "core/preview.h"

using namespace quillory;

namespace fs = std::filesystem;

MoveError TestMover::Move(const char* fromFullName, const char* toFullName) {
  if (!fs::exists(fromFullName)) return MoveSourceMissing;
  // Checked first because a POSIX rename silently replaces an existing file.
  if (fs::exists(toFullName)) return MoveTargetExists;
  std::error_code error;
  fs::rename(fromFullName, toFullName, error);
  return error ? MoveFailed : MoveOk;
}

void MoveLog::OnMove(const SpcTag& entry, const char* newName, MoveError error) {
  moves.push_back({FileSystemNameOf(entry), newName, error});
}

void RenamerTest::DropFiles(const std::vector<std::string>& fullNames) {
  MemoryDrop drop(fullNames);
  AddDroppedFiles(drop, *codecInUse);
  EXPECT_TRUE(drop.released);
}

void RenamerTest::Preview(const std::string& format) {
  formatBox.SetText(format.c_str());
  RefreshPreview(formatBox, table, button, *codecInUse);
}

void RenamerTest::Rename() { RenameAll(table, button, *moverInUse, *codecInUse, &log); }

std::string RenamerTest::AddSpc(const std::string& fileName, const SpcText& text) {
  WriteFile(folder.Path() / fileName, SpcBytes(text));
  return folder.Name(fileName);
}

fs::path RenamerTest::FolderOfLength(std::size_t length) {
  // Counts the folder's name and one separator. With a base of 31 and a length of 200, 168 d's are
  // added: 31 + 168 + 1 for the closing separator is 200. The subtraction is unsigned, so base + 1
  // must be below length.
  std::size_t base = folder.Path().string().size() + 1;
  EXPECT_LT(base + 1, length) << "the temporary folder's name is too long for this test";
  fs::path made = folder.Path() / std::string(length - base - 1, 'd');
  fs::create_directory(made);
  EXPECT_EQ(made.string().size() + 1, length);
  return made;
}

std::vector<std::string> RenamerTest::Column0() const {
  std::vector<std::string> texts;
  for (const MemoryRow& row : table.Rows()) texts.push_back(row.column0);
  return texts;
}

std::vector<std::string> RenamerTest::Column1() const {
  std::vector<std::string> texts;
  for (const MemoryRow& row : table.Rows()) texts.push_back(row.column1);
  return texts;
}
