/*
 * Checks the list that a drop leaves behind: a chain that starts at `g_fileList`, goes on through
 * `next` and ends at null. Files are dropped through the fixture, then the chain is walked and
 * compared with the dropped names. The list is global, so each drop changes what the following
 * lines see.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/core/renamer_fixture.h"
#include "core/file_list.h"
#include "core/file_list_view.h"

namespace {
using namespace quillory;

using FileListTest = RenamerTest;

std::vector<std::string> Paths() {
  std::vector<std::string> paths;
  for (const SpcTag* entry = g_fileList; entry != nullptr; entry = entry->next) {
    paths.push_back(entry->path);
  }
  return paths;
}

TEST_F(FileListTest, KeepsTheDropsOrder) {
  std::vector<std::string> names = {AddSpc("a.spc", {.song = "A"}), AddSpc("b.spc", {.song = "B"}),
                                    AddSpc("c.spc", {.song = "C"})};
  DropFiles(names);
  EXPECT_EQ(Paths(), names);
  EXPECT_STREQ(g_fileList->song, "A");
  EXPECT_EQ(g_fileList->source, SourceSpc);
}

// What reads the list beyond the dialog's logic reads the chain's own order: after each
// drop, and for a list made by hand afterwards (whose chain, not the last drop's, counts).
TEST_F(FileListTest, ItsEntriesAreReadInTheChainsOrderAfterEveryDrop) {
  auto viewed = [] {
    std::vector<std::string> paths;
    for (const SpcTag& entry : FileListEntries()) paths.push_back(entry.path);
    return paths;
  };
  std::string a = AddSpc("a.spc", {.song = "A"});
  std::string b = AddSpc("b.spc", {.song = "B"});
  // The same path twice must give two entries, each in its own place.
  DropFiles({a, b, a});
  EXPECT_EQ(viewed(), Paths());
  DropFiles({b});
  EXPECT_EQ(viewed(), (std::vector<std::string>{b}));
  // Zeroed, so `second.next` is null and ends the chain.
  SpcTag first{};
  SpcTag second{};
  std::strcpy(first.path, "first.spc");
  std::strcpy(second.path, "second.spc");
  first.next = &second;
  // The dropped list is put back before the test ends, as `first` and `second` live on the stack
  // and `g_fileList` must not point to them afterwards.
  SpcTag* dropped = g_fileList;
  g_fileList = &first;
  EXPECT_EQ(viewed(), (std::vector<std::string>{"first.spc", "second.spc"}));
  g_fileList = dropped;
  EXPECT_EQ(viewed(), (std::vector<std::string>{b}));
}

TEST_F(FileListTest, ASecondDropReplacesTheFirstWhole) {
  std::string a = AddSpc("a.spc", {.song = "A"});
  std::string b = AddSpc("b.spc", {.song = "B"});
  std::string c = AddSpc("c.spc", {.song = "C"});
  DropFiles({a, b, c});
  DropFiles({c});
  EXPECT_EQ(Paths(), std::vector<std::string>{c});
  DropFiles({c, c});
  EXPECT_EQ(Paths(), (std::vector<std::string>{c, c}));
  // A drop of nothing still clears the old list and leaves a null head.
  DropFiles({});
  EXPECT_EQ(g_fileList, nullptr);
}

TEST_F(FileListTest, ListsFilesItCannotReadOrDoesNotKnow) {
  std::string missing = folder.Name("missing.spc");
  std::string text = folder.Name("notes.txt");
  WriteFile(text, "not a sound file");
  std::string spc = AddSpc("song.spc", {.song = "Song"});
  DropFiles({missing, text, spc});

  ASSERT_EQ(Paths(), (std::vector<std::string>{missing, text, spc}));
  // A file that cannot be opened and one of an unknown kind keep their places, told apart by
  // `source`.
  EXPECT_EQ(g_fileList->source, SourceUnreadable);
  EXPECT_EQ(g_fileList->next->source, SourceUnknown);
  EXPECT_EQ(g_fileList->next->next->source, SourceSpc);
}

TEST_F(FileListTest, HoldsAnOverlongNameCutAndItsRealNameWhole) {
  // 300 characters and the folder's path are well over 255. The file is never written: a name is
  // kept whole even if nothing can be read under it.
  std::string longName = folder.Name(std::string(300, 'n'));
  std::string shortName = AddSpc("short.spc", {.song = "S"});
  DropFiles({longName, shortName});

  const SpcTag& cut = *g_fileList;
  EXPECT_TRUE(IsNameCut(cut));
  EXPECT_EQ(std::strlen(cut.path), 255u);
  EXPECT_EQ(std::string(cut.path), longName.substr(0, 255));
  EXPECT_EQ(FileSystemNameOf(cut), longName);

  const SpcTag& whole = *cut.next;
  EXPECT_FALSE(IsNameCut(whole));
  EXPECT_EQ(FileSystemNameOf(whole), shortName);
}

}  // namespace
