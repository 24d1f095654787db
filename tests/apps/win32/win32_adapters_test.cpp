// The thin Win32 adapters of the ports, each against the real system call it wraps.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>  // DROPFILES

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/core/spc_files.h"
#include "tests/apps/win32/dialog_driver.h"
#include "core/file_list.h"
#include "core/preview.h"
#include "system/win32/ansi_code_page_codec.h"
#include "apps/win32/edit_format_box.h"
#include "apps/win32/hdrop_drop.h"
#include "apps/win32/list_view_table.h"
#include "system/win32/move_file_mover.h"
#include "apps/win32/resource_ids.h"

namespace {
using namespace quillory;

// The ANSI calls read CP932 names by characters, and so does the replacement of unsafe
// ones: 'ソ' (0x83 0x5C) and 'ポ' (0x83 0x7C) are no '\' or '|'.
TEST(AnsiCodePageCodecTest, WalksTheDoubleByteCharactersOfTheCodePage) {
  // The code page is named outright, so the expected bytes do not hang on the machine's own ANSI
  // code page.
  AnsiCodePageCodec codec(932);
  struct Case {
    std::string name;
    std::string replaced;
  };
  // A lead byte pairs with the next byte only if that can be a trail byte: 0x5C can, '/' (0x2F)
  // cannot and is replaced. In the last row the lead byte stands right before the NUL, which the
  // walk must not step over.
  const Case cases[] = {
      {"\x83\x5C\x83\x7C", "\x83\x5C\x83\x7C"},
      {"a\\b|c\x83\x5C|", "a_b_c\x83\x5C_"},
      {"\x83/x", "\x83_x"},  // a byte that begins no character with '/'
      {"x\x83", "x\x83"},
  };
  for (const Case& c : cases) {
    // The replacement works in place, hence a copy; each unsafe character becomes one '_', so the
    // length stays the same.
    std::string name = c.name;
    ReplaceUnsafeCharacters(name.data(), codec);
    EXPECT_EQ(name, c.replaced) << c.name;
  }
  // In a single-byte code page the same two bytes are two characters, and the second is a real
  // backslash.
  AnsiCodePageCodec western(1252);
  std::string name = "\x83\x5C";
  ReplaceUnsafeCharacters(name.data(), western);
  EXPECT_EQ(name, "\x83_");
}

TEST(HdropDropTest, GivesEveryNameWholeInTheDropsOrder) {
  // 3 + 150 + 1 + 150 + 4 = 308 characters, more than MAX_PATH (260), so a fixed buffer of that
  // size would cut it.
  std::string longName = "C:\\" + std::string(150, 'd') + "\\" + std::string(150, 'f') + ".spc";
  std::vector<std::string> names = {"C:\\music\\a.spc", longName, "Z:\\x\\\xE9t\xE9.spc"};
  HdropDrop drop(MakeDrop(names));
  ASSERT_EQ(drop.Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(drop.NameAt(i), names[i]);
  drop.Release();
}

// A DROPFILES header; the names follow it, as the tests lay them out.
std::string Header(DWORD pFiles, bool wide) {
  // pFiles is the distance in bytes from the start of the block to the first name, and fWide tells
  // whether the names are UTF-16 or ANSI.
  DROPFILES header{};
  header.pFiles = pFiles;
  header.fWide = wide;
  return std::string(reinterpret_cast<const char*>(&header), sizeof(header));
}

// The usual layout, with the list directly behind the header; a test that wants another offset
// calls Header itself.
std::string Block(bool wide, const std::string& list) {
  return Header(sizeof(DROPFILES), wide) + list;
}

// Builds the UTF-16 form of the list as raw bytes: each name with its NUL, then one more NUL that
// ends the list unless `ended` is false. Converting from CP_ACP lets a wide block be compared with
// the same ANSI names.
std::string WideList(const std::vector<std::string>& ansiNames, bool ended = true) {
  std::wstring list;
  for (const std::string& name : ansiNames) {
    // The length -1 makes the call count the terminating NUL as well, so appending `wide` whole
    // also separates the names.
    int size = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');  // its NUL included
    MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, wide.data(), size);
    list += wide;
  }
  if (ended) list += L'\0';
  return std::string(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
}

// The ANSI counterpart of WideList: {"a", "b"} gives a NUL b NUL NUL, or a NUL b NUL when `ended`
// is false.
std::string AnsiList(const std::vector<std::string>& names, bool ended = true) {
  std::string list;
  for (const std::string& name : names) list += name + '\0';
  if (ended) list += '\0';
  return list;
}

// The block in a global handle. Whatever the allocator adds past `bytes` is filled with
// 'x', so that a walk past the end finds no terminator there.
HDROP GlobalDrop(const std::string& bytes) {
  // GlobalAlloc may hand out more than was asked for; GlobalSize below tells the real size, so the
  // filler covers the surplus too.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  auto* block = static_cast<char*>(GlobalLock(memory));
  std::memset(block, 'x', GlobalSize(memory));
  std::memcpy(block, bytes.data(), bytes.size());
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// Collects the names through Count and NameAt alone, so a comparison with its result checks the
// count, the order and the text at once.
std::vector<std::string> NamesOf(HdropDrop& drop) {
  std::vector<std::string> names;
  for (int i = 0; i < drop.Count(); ++i) names.push_back(drop.NameAt(i));
  return names;
}

TEST(HdropDropTest, AnsiAndWideBlocksGiveTheSameNamesAsTheSystem) {
  // 3 + 150 + 1 + 142 + 4 = 300 characters: past MAX_PATH, yet within the 520 bytes of the buffer
  // given to DragQueryFileA below.
  std::string name300 = "C:\\" + std::string(150, 'd') + "\\" + std::string(142, 'f') + ".spc";
  ASSERT_EQ(name300.size(), 300u);
  std::vector<std::string> names = {"C:\\music\\a.spc", name300, "Z:\\x\\\xE9t\xE9.spc",
                                    "D:\\b.spc"};
  for (bool wide : {false, true}) {
    std::string list = wide ? WideList(names) : AnsiList(names);
    HDROP handle = GlobalDrop(Block(wide, list));
    HdropDrop drop(handle);
    EXPECT_EQ(NamesOf(drop), names) << "wide " << wide;
    for (std::size_t i = 0; i < names.size(); ++i) {
      char system[MAX_PATH * 2] = "";
      // The system reads the very same handle, which has to happen before Release.
      DragQueryFileA(handle, static_cast<UINT>(i), system, sizeof(system));
      EXPECT_EQ(drop.NameAt(static_cast<int>(i)), system) << "wide " << wide << ", name " << i;
    }
    // An index just outside either end gives an empty name.
    EXPECT_EQ(drop.NameAt(-1), "");
    EXPECT_EQ(drop.NameAt(static_cast<int>(names.size())), "");
    drop.Release();
  }
}

// Blocks the shell would never make: every read must stay inside them.
TEST(HdropDropTest, AMalformedBlockIsNeverReadPastItsEnd) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
  };
  // A name counts only if its NUL lies inside the block, so a cut last name is left out and not
  // returned in part. A missing final NUL costs nothing: the end of the block ends the list as
  // well.
  const std::string a = "C:\\a.spc", b = "C:\\b.spc";
  // Adding 1 and a padding byte puts wide characters at an odd address offset; adding 64 points
  // far beyond a block that has just two bytes after its header.
  const DWORD start = sizeof(DROPFILES);
  const Case cases[] = {
      {"ansi, no final NUL", Block(false, AnsiList({a, b}, false)), {a, b}},
      {"ansi, the last name cut by the end", Block(false, AnsiList({a}, false) + "C:\\cut"), {a}},
      {"wide, no final NUL", Block(true, WideList({a, b}, false)), {a, b}},
      {"wide, the last name cut by the end",
       Block(true, WideList({a}, false) + std::string("C\0:\0", 4)), {a}},
      {"wide, the end half-way through a character", Block(true, WideList({a}, false) + "C"), {a}},
      {"wide names at an odd offset", Header(start + 1, true) + '\0' + WideList({a}), {a}},
      {"names begin past the end", Header(start + 64, false) + "C:", {}},
      {"shorter than its header", std::string(4, '\0'), {}},
  };
  for (const Case& c : cases) {
    HdropDrop drop(GlobalDrop(c.bytes));
    EXPECT_EQ(NamesOf(drop), c.expected) << c.what;
    drop.Release();
  }
}

// Moves real files in a temporary folder. GoogleTest builds a new fixture for each test, so every
// test begins with a folder of its own.
class MoveFileMoverTest : public ::testing::Test {
 protected:
  // Creates the file and returns its name as the string that Move takes.
  std::string Put(const std::string& name, const std::string& bytes) {
    WriteFile(folder.Path() / name, bytes);
    return folder.Name(name);
  }
  TempFolder folder;
  MoveFileMover mover;
};

TEST_F(MoveFileMoverTest, MovesInsideTheFolder) {
  std::string from = Put("old.spc", "tune");
  EXPECT_EQ(mover.Move(from.c_str(), folder.Name("new.spc").c_str()), MoveOk);
  // The listing shows that the old name is gone as well as that the new one is there.
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"new.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "new.spc"), "tune");
}

TEST_F(MoveFileMoverTest, NeverReplacesAFileOrFolder) {
  std::string from = Put("old.spc", "tune");
  std::string taken = Put("taken.spc", "other");
  // A folder under the target name must block the move just as a file does.
  CreateDirectoryA(folder.Name("folder.spc").c_str(), nullptr);
  EXPECT_EQ(mover.Move(from.c_str(), taken.c_str()), MoveTargetExists);
  // Which error is reported for a folder is left open; only success is ruled out.
  EXPECT_NE(mover.Move(from.c_str(), folder.Name("folder.spc").c_str()), MoveOk);
  // Both files must keep their contents, so a refused move has neither taken the source away nor
  // touched the target.
  EXPECT_EQ(ReadFile(folder.Path() / "old.spc"), "tune");
  EXPECT_EQ(ReadFile(folder.Path() / "taken.spc"), "other");
}

TEST_F(MoveFileMoverTest, ReportsAMissingSource) {
  EXPECT_EQ(mover.Move(folder.Name("gone.spc").c_str(), folder.Name("new.spc").c_str()),
            MoveSourceMissing);
  // A failed move must not leave an empty target behind.
  EXPECT_TRUE(FileNames(folder.Path()).empty());
}

TEST(MoveErrorFromWin32Test, MapsTheSystemsCodes) {
  struct Case {
    DWORD error;
    MoveError expected;
  };
  // Several system codes share one result, for example a missing file and a missing path.
  // ERROR_DISK_FULL gives the general MoveFailed.
  const Case cases[] = {
      {ERROR_ALREADY_EXISTS, MoveTargetExists},   {ERROR_FILE_EXISTS, MoveTargetExists},
      {ERROR_FILE_NOT_FOUND, MoveSourceMissing},  {ERROR_PATH_NOT_FOUND, MoveSourceMissing},
      {ERROR_ACCESS_DENIED, MoveAccessDenied},    {ERROR_WRITE_PROTECT, MoveAccessDenied},
      {ERROR_SHARING_VIOLATION, MoveAccessDenied}, {ERROR_FILENAME_EXCED_RANGE, MoveNameTooLong},
      {ERROR_NOT_SAME_DEVICE, MoveOtherFileSystem}, {ERROR_DISK_FULL, MoveFailed},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveErrorFromWin32(c.error), c.expected) << c.error;
}

// The list and the edit box of a real dialog, through their adapters.
class DialogAdaptersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog = OpenRenamerDialog();
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the dialog
    // without checking it; TearDown still runs.
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    DestroyWindow(dialog);
    // The file list is not owned by the window, so it has to be freed separately for the next
    // test.
    FreeFileList();
  }
  HWND dialog = nullptr;
};

TEST_F(DialogAdaptersTest, ListViewTableReadsBackWhatItWasGivenWithinTheRoom) {
  ListViewTable table(dialog, IDC_FILE_LIST);
  // Clears whatever the dialog opened with, so the row numbers below start at 0.
  table.RemoveAllRows();
  table.AddRow(0, "a.spc");
  table.SetColumn1(0, "A new name.spc");
  table.AddRow(1, "b.spc");
  table.SetColumn1(1, "* Not an SPC");
  table.FitColumns();

  // Room for seven characters and the NUL: "A new name.spc" comes back as "A new n".
  char text[8];
  table.ReadColumn1(0, text, sizeof(text));
  EXPECT_STREQ(text, "A new n") << "cut to the room, terminated";
  // The buffer still holds the text of row 0, so an empty result shows that a missing row clears
  // it.
  table.ReadColumn1(5, text, sizeof(text));
  EXPECT_STREQ(text, "") << "a row that does not exist";

  // Deleting row 0 moves the second row up, and both its columns must move together.
  table.DeleteRow(0);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"b.spc", "* Not an SPC"}}));
}

// What WM_SETREDRAW the list is sent, in order: 0 stops its drawing, 1 starts it again.
LRESULT CALLBACK RecordRedraws(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               UINT_PTR, DWORD_PTR log) {
  // `log` is the reference data given to SetWindowSubclass: the address of the test's vector.
  if (message == WM_SETREDRAW) reinterpret_cast<std::vector<WPARAM>*>(log)->push_back(wParam);
  // Passed on, so the list still obeys the message while it is being recorded.
  return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(DialogAdaptersTest, ListViewTableDrawsOnlyOnceABatchOfChangesIsFitted) {
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  std::vector<WPARAM> redraws;
  // The subclass writes into a local vector while the list lives on until TearDown, so it must be
  // removed before this test returns.
  ASSERT_TRUE(SetWindowSubclass(list, RecordRedraws, 1, reinterpret_cast<DWORD_PTR>(&redraws)));
  struct Case {
    const char* what;
    std::function<void(ListViewTable&)> change;
  };
  // Each change runs three times per case. Four rows are enough for three deletions, and row 4 is
  // the first free place for AddRow.
  const Case cases[] = {
      {"RemoveAllRows", [](ListViewTable& t) { t.RemoveAllRows(); }},
      {"AddRow", [](ListViewTable& t) { t.AddRow(4, "e.spc"); }},
      {"SetColumn1", [](ListViewTable& t) { t.SetColumn1(0, "New.spc"); }},
      {"DeleteRow", [](ListViewTable& t) { t.DeleteRow(0); }},
  };
  for (const Case& c : cases) {
    ListViewTable setUp(dialog, IDC_FILE_LIST);
    for (int row = 0; row < 4; ++row) setUp.AddRow(row, "a.spc");
    // Ends the batch of the preparing table, so that its messages are all in the log before it is
    // cleared.
    setUp.FitColumns();
    redraws.clear();
    {
      // The inner scope destroys this table before the last check, which is how an unfitted batch
      // is brought to its end.
      ListViewTable table(dialog, IDC_FILE_LIST);
      char text[16];
      // Neither reading nor fitting an unchanged table may send a redraw message.
      table.ReadColumn1(0, text, sizeof(text));
      table.FitColumns();
      EXPECT_TRUE(redraws.empty()) << c.what << ": nothing changed, nothing to draw again";
      c.change(table);
      // The second change falls into the same batch, so it must not stop the drawing again.
      c.change(table);
      EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE})) << c.what << ": stopped once";
      table.FitColumns();
      EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE})) << c.what << ": started again";
      c.change(table);
      EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE, FALSE})) << c.what << ": next batch";
    }
    EXPECT_EQ(redraws, (std::vector<WPARAM>{FALSE, TRUE, FALSE, TRUE}))
        << c.what << ": a batch left unfitted is drawn when the table goes";
    // Some changes leave rows behind; the next case counts on an empty list.
    setUp.RemoveAllRows();
    setUp.FitColumns();
  }
  RemoveWindowSubclass(list, RecordRedraws, 1);
}

TEST_F(DialogAdaptersTest, EditFormatBoxKeepsItsLimitAndItsChangedMark) {
  EditFormatBox box(dialog, IDC_FORMAT_EDIT);
  box.SetLimit(10);
  // Text set by the program does not count as a change, whereas the typing below does.
  box.SetText("%2");
  EXPECT_FALSE(box.IsModified());
  // 70 characters against a limit of 10, so the box must keep the first ten.
  TypeFormat(dialog, std::string(70, 'x'));
  EXPECT_TRUE(box.IsModified());
  box.ClearModified();
  EXPECT_FALSE(box.IsModified());

  char text[64];
  // The buffer has more room than the limit, so the ten characters found are the box's doing and
  // not a cut while reading.
  box.ReadText(text, sizeof(text));
  EXPECT_EQ(std::string(text), std::string(10, 'x'));
  // Here the buffer is the tighter bound: three characters and the NUL.
  char small[4];
  box.ReadText(small, sizeof(small));
  EXPECT_STREQ(small, "xxx");
}

}  // namespace
