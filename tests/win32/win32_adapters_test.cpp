// The thin Win32 adapters of the ports, each against the real system call it wraps.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/ui/spc_files.h"
#include "tests/win32/dialog_driver.h"
#include "ui/file_list.h"
#include "ui/win32/edit_format_box.h"
#include "ui/win32/hdrop_drop.h"
#include "ui/win32/list_view_table.h"
#include "ui/win32/move_file_mover.h"
#include "ui/win32/resource_ids.h"

namespace {

TEST(HdropDropTest, GivesEveryNameWholeInTheDropsOrder) {
  // 308 characters in all, more than the 260 of MAX_PATH, so a buffer of that fixed size would cut
  // the name.
  std::string longName = "C:\\" + std::string(150, 'd') + "\\" + std::string(150, 'f') + ".spc";
  std::vector<std::string> names = {"C:\\music\\a.spc", longName, "Z:\\x\\\xE9t\xE9.spc"};
  HdropDrop drop(MakeDrop(names));
  ASSERT_EQ(drop.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drop.NameAt(i), names[i]);
  drop.Release();
}

class MoveFileMoverTest : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteFile(folder.Path() / name, bytes);
    return folder.Name(name);
  }
  // GoogleTest builds a new fixture object for each test, so each one starts with a TempFolder of
  // its own.
  TempFolder folder;
  MoveFileMover mover;
};

TEST_F(MoveFileMoverTest, MovesInsideTheFolder) {
  std::string from = Put("old.spc", "tune");
  EXPECT_EQ(mover.Move(from.c_str(), folder.Name("new.spc").c_str()), MoveOk);
  // Comparing the whole listing shows that the old name is gone as well as that the new one is
  // there.
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"new.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "new.spc"), "tune");
}

TEST_F(MoveFileMoverTest, NeverReplacesAFileOrFolder) {
  std::string from = Put("old.spc", "tune");
  std::string taken = Put("taken.spc", "other");
  CreateDirectoryA(folder.Name("folder.spc").c_str(), nullptr);
  EXPECT_EQ(mover.Move(from.c_str(), taken.c_str()), MoveTargetExists);
  // Which error a folder in the way gives is left open; the move just must not be reported as
  // done.
  EXPECT_NE(mover.Move(from.c_str(), folder.Name("folder.spc").c_str()), MoveOk);
  // Reading both files back catches a move that reports an error after it has already replaced the
  // target.
  EXPECT_EQ(ReadFile(folder.Path() / "old.spc"), "tune");
  EXPECT_EQ(ReadFile(folder.Path() / "taken.spc"), "other");
}

TEST_F(MoveFileMoverTest, ReportsAMissingSource) {
  EXPECT_EQ(mover.Move(folder.Name("gone.spc").c_str(), folder.Name("new.spc").c_str()),
            MoveSourceMissing);
  EXPECT_TRUE(FileNames(folder.Path()).empty());
}

TEST(MoveErrorFromWin32Test, MapsTheSystemsCodes) {
  struct Case {
    DWORD error;
    MoveError expected;
  };
  // A write-protected disk and a file in use count as denied access, and a missing path counts as
  // a missing source. The last two rows expect the general MoveFailed.
  const Case cases[] = {
      {ERROR_ALREADY_EXISTS, MoveTargetExists},   {ERROR_FILE_EXISTS, MoveTargetExists},
      {ERROR_FILE_NOT_FOUND, MoveSourceMissing},  {ERROR_PATH_NOT_FOUND, MoveSourceMissing},
      {ERROR_ACCESS_DENIED, MoveAccessDenied},    {ERROR_WRITE_PROTECT, MoveAccessDenied},
      {ERROR_SHARING_VIOLATION, MoveAccessDenied}, {ERROR_FILENAME_EXCED_RANGE, MoveNameTooLong},
      {ERROR_NOT_SAME_DEVICE, MoveFailed},        {ERROR_DISK_FULL, MoveFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveErrorFromWin32(c.error), c.expected) << c.error;
}

// The list and the edit box of a real dialog, through their adapters.
class DialogAdaptersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test works on a null
    // window.
    dialog = OpenRenamerDialog();
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    // DestroyWindow sends its closing messages before it returns, so the dialog handles them while
    // the file list still exists.
    DestroyWindow(dialog);
    FreeFileList();
  }
  HWND dialog = nullptr;
};

TEST_F(DialogAdaptersTest, ListViewTableReadsBackWhatItWasGivenWithinTheRoom) {
  ListViewTable table(dialog, IDC_FILE_LIST);
  // The rows below are addressed by index, so the list has to start empty.
  table.RemoveAllRows();
  table.AddRow(0, "a.spc");
  table.SetColumn1(0, "A new name.spc");
  table.AddRow(1, "b.spc");
  table.SetColumn1(1, "* Not an SPC");
  table.FitColumns();

  char text[8];
  table.ReadColumn1(0, text, sizeof(text));
  EXPECT_STREQ(text, "A new n") << "cut to the room, terminated";
  // `text` still holds "A new n" from the read before, so the empty string shows that a missing
  // row is answered by writing a terminator.
  table.ReadColumn1(5, text, sizeof(text));
  EXPECT_STREQ(text, "") << "a row that does not exist";

  table.DeleteRow(0);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"b.spc", "* Not an SPC"}}));
}

TEST_F(DialogAdaptersTest, EditFormatBoxKeepsItsLimitAndItsChangedMark) {
  EditFormatBox box(dialog, IDC_FORMAT_EDIT);
  box.SetLimit(10);
  box.SetText("%2");
  // Text set by the program does not count as a change; only typing sets the mark.
  EXPECT_FALSE(box.IsModified());
  // Seventy letters against a limit of ten: the reading below must find just the first ten.
  TypeFormat(dialog, std::string(70, 'x'));
  EXPECT_TRUE(box.IsModified());
  box.ClearModified();
  EXPECT_FALSE(box.IsModified());

  char text[64];
  box.ReadText(text, sizeof(text));
  EXPECT_EQ(std::string(text), std::string(10, 'x'));
  char small[4];
  box.ReadText(small, sizeof(small));
  // Four bytes take three letters and the terminator.
  EXPECT_STREQ(small, "xxx");
}

}  // namespace
