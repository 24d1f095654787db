// The real dialog, in this process: template 101, the dialog procedure, the Win32 adapters
// and the ui logic behind them, driven through the messages a user's actions send.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "format/format_new_name.h"
#include "tests/core/samples.h"
#include "tests/core/spc_files.h"
#include "tests/apps/win32/dialog_driver.h"
#include "core/file_list.h"
#include "core/renamer_dialog.h"
#include "journal/find_batch.h"
#include "journal/undo_journal.h"
#include "system/win32/move_file_mover.h"
#include "apps/win32/resource_ids.h"

namespace {
using namespace quillory;

const std::vector<std::string> kSamples = {
    "spctag-bar.spc", "spctag-text.spc", "test_usability_base_tag.spc",
    "test_sounds_empty_tags.spc", "spctag-xid6.spc"};

// The rows the samples above give with the default format, and with "%3 - %2".
const std::vector<ListRow> kDefaultRows = {
    {"spctag-bar.spc", "Field 3.spc"},
    {"spctag-text.spc", "* Not an SPC"},
    {"test_usability_base_tag.spc", "Usability test.spc"},
    {"test_sounds_empty_tags.spc", "* ID666 tag did not contain any information"},
    {"spctag-xid6.spc", "Hotaru no Hikari.spc"},
};
constexpr char kGameAndSong[] = "%3 - %2";
const std::vector<ListRow> kGameAndSongRows = {
    {"spctag-bar.spc", "Cyber Knight 2 - Field 3.spc"},
    {"spctag-text.spc", "* Not an SPC"},
    {"test_usability_base_tag.spc", "snesgss - Usability test.spc"},
    {"test_sounds_empty_tags.spc", "* ID666 tag did not contain any information"},
    {"spctag-xid6.spc",
     "Kyouraku Sanyou Toyomaru Okumura Daiichi Maruhon Parlor Parlor! 4 CR - Hotaru no "
     "Hikari.spc"},
};

// A full name in its "\\?\" form: files whose names the system would clean up or find
// too long are made and read as they are.
std::filesystem::path Long(const std::filesystem::path& path) { return L"\\\\?\\" + path.wstring(); }

// The files and folders in `folder` as the system holds them, sorted (the standard
// library's listing takes no "\\?\" form); and the same removed, with the folder.
std::vector<std::wstring> LongNames(const std::filesystem::path& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((Long(folder).wstring() + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

void RemoveLong(const std::filesystem::path& folder) {
  for (const std::wstring& name : LongNames(folder)) {
    std::wstring full = Long(folder / name).wstring();
    if (!DeleteFileW(full.c_str())) RemoveLong(folder / name);
  }
  RemoveDirectoryW(Long(folder).c_str());
}

class RealDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::strcpy(g_formatText, kDefaultFormat);
    _putenv_s("LOCALAPPDATA", state.Path().string().c_str());  // the journals' folder is the test's
    dialog = OpenRenamerDialog();
    ASSERT_NE(dialog, nullptr) << "error " << GetLastError();
  }
  void TearDown() override {
    if (dialog != nullptr) DestroyWindow(dialog);
    FreeFileList();
  }

  std::vector<std::string> DropSamples() {
    std::vector<std::string> names;
    for (const std::string& sample : kSamples) names.push_back(CopySample(folder, sample));
    DropFiles(dialog, names);
    return names;
  }

  std::string JournalFolder() const { return (state.Path() / "Quillory" / "journal").string(); }

  TempFolder folder;
  TempFolder state;
  HWND dialog = nullptr;
};

TEST_F(RealDialogTest, OpensWithThePlaceholderRowAndTheFormat) {
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"", "Drag and drop files to rename"}}));
  EXPECT_EQ(ColumnTitle(dialog, 0), "Original");
  EXPECT_EQ(ColumnTitle(dialog, 1), "Renamed");
  EXPECT_EQ(FormatBoxText(dialog), kDefaultFormat);
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FORMAT_EDIT, EM_GETMODIFY, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(dialog, IDC_FORMAT_EDIT, EM_GETLIMITTEXT, 0, 0), 63);
  EXPECT_FALSE(IsRenameEnabled(dialog));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILE_LIST));
}

TEST_F(RealDialogTest, ADropListsEveryFileWithItsNewNameOrStatus) {
  SKIP_WITHOUT_SAMPLES();
  DropSamples();
  EXPECT_EQ(ReadRows(dialog), kDefaultRows);
  EXPECT_TRUE(IsRenameEnabled(dialog));
}

TEST_F(RealDialogTest, ADropOfOnlyFilesWithoutNamesLeavesRenameDisabled) {
  SKIP_WITHOUT_SAMPLES();
  std::string text = CopySample(folder, "spctag-text.spc");
  std::string missing = folder.Name("gone.spc");
  DropFiles(dialog, {text, missing});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"spctag-text.spc", "* Not an SPC"},
                                                    {"gone.spc", "* Not an SPC"}}));
  EXPECT_FALSE(IsRenameEnabled(dialog));
}

// A pipe or a device dropped (a program can drop any name) is no SPC, and the drop does
// not wait on it: a pipe's server that never writes would hold a read for good.
TEST_F(RealDialogTest, ADropOfAPipeOrADeviceIsNotAnSpcAndDoesNotWait) {
  const std::string pipe = "\\\\.\\pipe\\quillory-dialog-drop-" + std::to_string(GetCurrentProcessId());
  HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT,
                                   1, 4096, 4096, 0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  std::atomic<bool> dropped{false}, unblocked{false};
  std::thread watchdog([&] {  // should the drop wait after all, the pipe goes and it ends
    for (int i = 0; i < 100 && !dropped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (!dropped) {
      unblocked = true;
      DisconnectNamedPipe(server);
    }
  });
  std::string song = folder.Name("song.spc");
  WriteFile(song, SpcBytes({.song = "Song"}));
  DropFiles(dialog, {pipe, "\\\\.\\NUL", song});
  dropped = true;
  watchdog.join();
  CloseHandle(server);
  EXPECT_FALSE(unblocked) << "the drop waited on the pipe";
  const std::string pipeName = pipe.substr(pipe.rfind('\\') + 1);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{pipeName, "* Not an SPC"},
                                                    {"NUL", "* Not an SPC"},
                                                    {"song.spc", "Song.spc"}}));
}

// Only where the ANSI code page is 932 (Wine takes it from a Japanese locale; CTest runs
// this test so a second time): 'ソ' is 0x83 0x5C and 'ポ' 0x83 0x7C, no '\' or '|', in
// the preview and in the check of the name before its move.
TEST_F(RealDialogTest, KeepsTheDoubleByteCharactersOfTheAnsiCodePage) {
  if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  std::string file = folder.Name("a.spc");
  WriteFile(file, SpcBytes({.song = "\x83\x5C\x83\x7C|x"}));
  DropFiles(dialog, {file});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"a.spc", "\x83\x5C\x83\x7C_x.spc"}}));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_TRUE(ReadRows(dialog).empty()) << "moved: the name's '\\' is half of 'ソ'";
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / std::wstring(L"\u30BD\u30DD_x.spc")));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The shell drops wide names. One that the ANSI code page cannot hold has a look-alike
// there ('＼' as '\', 'ａ' as 'a', 'Ā' as 'A') that names another file: that file must be
// neither read nor moved, and the dropped one gets a row of its own status.
TEST_F(RealDialogTest, ANameWithoutAnExactAnsiFormIsNeitherOpenedNorMoved) {
  if (GetACP() != 1252) GTEST_SKIP() << "the names are chosen for code page 1252, not " << GetACP();
  const std::filesystem::path& at = folder.Path();
  std::filesystem::create_directory(at / "x");
  const std::vector<std::pair<std::wstring, std::string>> neighbours = {
      {L"x\uFF3Cy.spc", "x\\y.spc"}, {L"\uFF41.spc", "a.spc"}, {L"\u0100b.spc", "Ab.spc"}};
  std::vector<std::wstring> dropped;
  for (const auto& [wide, lookAlike] : neighbours) {
    WriteFile(at / wide, SpcBytes({.song = "Dropped"}));
    WriteFile(at / lookAlike, SpcBytes({.song = "Neighbour"}));
    dropped.push_back((at / wide).wstring());
  }
  WriteFile(at / "plain.spc", SpcBytes({.song = "Plain"}));
  dropped.push_back((at / "plain.spc").wstring());
  DropWideFiles(dialog, dropped);
  const char* status = "* Name cannot be written in this code page";
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"x?y.spc", status}, {"?.spc", status},
                                                    {"?b.spc", status}, {"plain.spc", "Plain.spc"}}));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"x?y.spc", status}, {"?.spc", status},
                                                    {"?b.spc", status}}));
  for (const auto& [wide, lookAlike] : neighbours) {
    EXPECT_TRUE(std::filesystem::exists(at / wide));
    EXPECT_TRUE(ReadFile(at / lookAlike) == SpcBytes({.song = "Neighbour"})) << lookAlike << " changed";
  }
  EXPECT_FALSE(std::filesystem::exists(at / "Neighbour.spc"));
  EXPECT_TRUE(std::filesystem::exists(at / "Plain.spc"));
}

// Win32 strips a trailing dot or space from a name's last element: "dup.spc." would be
// read and moved as its neighbour "dup.spc". Each is itself, in a folder "fold." too.
TEST_F(RealDialogTest, ANameWithATrailingDotOrSpaceIsItselfNotItsNeighbour) {
  const std::filesystem::path& at = folder.Path();
  std::filesystem::create_directory(at / "fold");
  WriteFile(at / "dup.spc", SpcBytes({.song = "Plain"}));
  std::filesystem::create_directory(Long(at / "fold."));
  WriteFile(Long(at / "dup.spc."), SpcBytes({.song = "Dot"}));
  WriteFile(Long(at / "dup.spc "), SpcBytes({.song = "Space"}));
  WriteFile(at / "fold" / "in.spc", SpcBytes({.song = "Fold"}));
  WriteFile(Long(at / "fold." / "in.spc"), SpcBytes({.song = "Fold dot"}));
  DropFiles(dialog, {folder.Name("dup.spc."), folder.Name("dup.spc "), folder.Name("fold.\\in.spc")});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"dup.spc.", "Dot.spc"}, {"dup.spc ", "Space.spc"},
                                                    {"in.spc", "Fold dot.spc"}}));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_TRUE(ReadRows(dialog).empty());
  EXPECT_EQ(LongNames(at), (std::vector<std::wstring>{L"Dot.spc", L"Space.spc", L"dup.spc", L"fold", L"fold."}));
  EXPECT_TRUE(ReadFile(at / "dup.spc") == SpcBytes({.song = "Plain"})) << "the neighbour changed";
  EXPECT_EQ(LongNames(at / "fold"), (std::vector<std::wstring>{L"in.spc"}));
  EXPECT_EQ(LongNames(at / "fold."), (std::vector<std::wstring>{L"Fold dot.spc"}));
  RemoveLong(at);  // before the folder's own clean-up, which reads names the system's way
}

// A full name the 255 characters of the record cannot hold is told as such, as everywhere,
// also beyond 260 characters, where the ANSI calls could not open it at all.
TEST_F(RealDialogTest, AFullNameBeyond260CharactersIsToldAsTooLong) {
  std::filesystem::path deep = folder.Path();
  for (int level = 0; level < 3; ++level) deep /= std::string(90, 'd');
  std::filesystem::create_directories(Long(deep));
  std::string file = deep.string() + "\\song.spc";
  WriteFile(Long(deep / "song.spc"), SpcBytes({.song = "Deep"}));
  ASSERT_GT(file.size(), 260u);
  DropFiles(dialog, {file});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"song.spc", "* Full name is longer than 255 characters"}}));
}

// Device names: a file of such a name is read as the file it is, never as the device;
// a new name of a device fails to move, and its row stays.
TEST_F(RealDialogTest, ADeviceNameIsNeverOpenedOrMadeAsAFile) {
  const std::filesystem::path& at = folder.Path();
  WriteFile(Long(at / "COM1.spc"), SpcBytes({.song = "Serial"}));
  WriteFile(at / "song.spc", SpcBytes({.song = "NUL"}));
  DropFiles(dialog, {folder.Name("COM1.spc"), folder.Name("song.spc")});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"COM1.spc", "Serial.spc"}, {"song.spc", "NUL.spc"}}));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"song.spc", "NUL.spc"}}));
  EXPECT_EQ(FileNames(at), (std::vector<std::string>{"Serial.spc", "song.spc"}));
}

// Only where the ANSI code page is 932, as above: the file's own name "ソ.spc" ends in
// 0x5C, so the folder is found by the characters, not the last '\\' byte. The name shown,
// %1 and the folder the file is moved in are all the real ones.
TEST_F(RealDialogTest, SplitsAFullNameByTheCharactersOfTheAnsiCodePage) {
  if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  std::string file = folder.Path().string() + "\\\x83\x5C.spc";  // its name in code page 932
  WriteFile(folder.Path() / std::wstring(L"\u30BD.spc"), SpcBytes({.song = "Hotaru no Hikari"}));
  DropFiles(dialog, {file});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"\x83\x5C.spc", "Hotaru no Hikari.spc"}}));
  TypeFormat(dialog, "%1 %2");
  FocusControl(dialog, IDC_FILE_LIST);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"\x83\x5C.spc", "\x83\x5C.spc Hotaru no Hikari.spc"}}));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_TRUE(ReadRows(dialog).empty());
  EXPECT_EQ(LongNames(folder.Path()), (std::vector<std::wstring>{L"\u30BD.spc Hotaru no Hikari.spc"}));
}

TEST_F(RealDialogTest, LeavingTheFormatBoxRefreshesOnlyAfterAChange) {
  SKIP_WITHOUT_SAMPLES();
  DropSamples();
  TypeFormat(dialog, kGameAndSong);
  EXPECT_EQ(ReadRows(dialog), kDefaultRows) << "typing alone refreshes nothing";
  FocusControl(dialog, IDC_FILE_LIST);
  EXPECT_EQ(ReadRows(dialog), kGameAndSongRows);

  // Set as the program sets it, the text is unchanged: passing through the box again
  // must not refresh.
  SetDlgItemTextA(dialog, IDC_FORMAT_EDIT, kDefaultFormat);
  FocusControl(dialog, IDC_FORMAT_EDIT);
  FocusControl(dialog, IDC_FILE_LIST);
  EXPECT_EQ(ReadRows(dialog), kGameAndSongRows);
}

TEST_F(RealDialogTest, EnterRefreshesAndKeepsTheDialogOpen) {
  SKIP_WITHOUT_SAMPLES();
  DropSamples();
  SetDlgItemTextA(dialog, IDC_FORMAT_EDIT, kGameAndSong);
  FocusControl(dialog, IDC_FORMAT_EDIT);
  PressKey(dialog, VK_RETURN);
  EXPECT_EQ(ReadRows(dialog), kGameAndSongRows);
  EXPECT_TRUE(IsWindowVisible(dialog));
}

TEST_F(RealDialogTest, EnterBeforeAnyDropEmptiesTheList) {
  FocusControl(dialog, IDC_FORMAT_EDIT);
  PressKey(dialog, VK_RETURN);
  EXPECT_TRUE(ReadRows(dialog).empty());
  EXPECT_FALSE(IsRenameEnabled(dialog));
}

TEST_F(RealDialogTest, EscapeDoesNothing) {
  SKIP_WITHOUT_SAMPLES();
  DropSamples();
  TypeFormat(dialog, kGameAndSong);
  PressKey(dialog, VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(FormatBoxText(dialog), kGameAndSong);
  EXPECT_EQ(ReadRows(dialog), kDefaultRows);
  EXPECT_EQ(std::string(g_formatText), kDefaultFormat);
}

TEST_F(RealDialogTest, RenameMovesFilesInTheirFolderAndNeverReplacesOne) {
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> dropped = DropSamples();
  // The usability sample's new name is taken already.
  WriteFile(folder.Path() / "Usability test.spc", "someone else's file");
  std::string usability = ReadFile(dropped[2]);

  ClickButton(dialog, IDC_RENAME);

  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{
                                  kDefaultRows[1], kDefaultRows[2], kDefaultRows[3]}));
  EXPECT_FALSE(IsRenameEnabled(dialog));
  EXPECT_EQ(FileNames(folder.Path()),
            (std::vector<std::string>{"Field 3.spc", "Hotaru no Hikari.spc", "Usability test.spc",
                                      "spctag-text.spc", "test_sounds_empty_tags.spc",
                                      "test_usability_base_tag.spc"}));
  EXPECT_EQ(ReadFile(folder.Path() / "Usability test.spc"), "someone else's file");
  EXPECT_EQ(ReadFile(dropped[2]), usability);
}

// The batch is journaled as quillory-cli.exe journals it, under the files' folder, and its
// undo takes it back whole.
TEST_F(RealDialogTest, ARenameIsJournaledForTheCommandLinesUndo) {
  SKIP_WITHOUT_SAMPLES();
  std::vector<std::string> dropped = DropSamples();
  ClickButton(dialog, IDC_RENAME);
  ASSERT_EQ(ReadRows(dialog).size(), 2u);  // the two status rows
  auto say = [](const std::string& message) { ADD_FAILURE() << message; };
  std::vector<std::string> journals;
  ASSERT_TRUE(JournalsNewestFirst(JournalFolder(), journals, say));
  ASSERT_EQ(journals.size(), 1u);
  Batch batch;
  ASSERT_TRUE(ReadNamedBatch(journals[0], batch, say));
  EXPECT_EQ(batch.header.count, 3u);
  EXPECT_EQ(batch.header.format, kDefaultFormat);
  EXPECT_EQ(batch.header.encoding, "");
  // Told by the files' folder, not the one the program runs in (its install folder).
  EXPECT_EQ(batch.header.folder, folder.Path().string());

  MoveFileMover mover;
  int restored = 0;
  std::string error;
  EXPECT_EQ(UndoJournalAt(journals[0], batch, mover, [&](size_t, const UndoOutcome& row) { restored += row.moved; }, error),
            UndoRun::kDone) << error;
  EXPECT_EQ(restored, 3);
  for (const std::string& name : dropped) EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

// Where no journal can be made, the dialog renames as it always did, and says nothing.
TEST_F(RealDialogTest, WithoutAJournalTheDialogRenamesAllTheSame) {
  SKIP_WITHOUT_SAMPLES();
  WriteFile(state.Path() / "Quillory", "a file where the folder would be");
  DropSamples();
  ClickButton(dialog, IDC_RENAME);
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{kDefaultRows[1], kDefaultRows[3]}));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Hotaru no Hikari.spc"));
  _putenv_s("LOCALAPPDATA", "");  // names no folder at all
  WriteFile(folder.Path() / "x.spc", SpcBytes({.song = "Ex"}));
  DropFiles(dialog, {folder.Name("x.spc")});
  ClickButton(dialog, IDC_RENAME);
  EXPECT_TRUE(ReadRows(dialog).empty());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Ex.spc"));
}

TEST_F(RealDialogTest, ATypedFormatIsPreviewedBeforeTheRenameItClicks) {
  SKIP_WITHOUT_SAMPLES();
  DropSamples();
  TypeFormat(dialog, kGameAndSong);
  ClickButton(dialog, IDC_RENAME);  // the focus leaves the box before the click arrives
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{kGameAndSongRows[1], kGameAndSongRows[3]}));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Cyber Knight 2 - Field 3.spc"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "snesgss - Usability test.spc"));
}

struct CloseCase {
  const char* name;
  const char* typed;
};

class RealDialogCloseTest : public RealDialogTest,
                               public ::testing::WithParamInterface<CloseCase> {};

TEST_P(RealDialogCloseTest, StoresTheFormatBoxAndEnds) {
  TypeFormat(dialog, GetParam().typed);
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::string(g_formatText), GetParam().typed);
  EXPECT_FALSE(IsWindowVisible(dialog)) << "EndDialog hides a modeless dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RealDialogCloseTest,
    ::testing::Values(CloseCase{"typed", "%9 - %2"}, CloseCase{"emptied", ""},
                      CloseCase{"longest", "123456789012345678901234567890123456789012345678901234567890%2A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealDialogTest, TheFormatBoxTakesNoMoreThan63Characters) {
  TypeFormat(dialog, std::string(70, 'x'));
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::string(g_formatText), std::string(63, 'x'));
}

// Only where the ANSI code page is 932: the box holds 63 bytes of the code page (the
// engine's text), and never half of a double-byte character, so a long format keeps the
// new name's ".spc"; a format cut to no field code says so in every row.
TEST_F(RealDialogTest, TheFormatBoxCountsTheCodePagesBytesAndNeverCutsACharacter) {
  if (GetACP() != 932) GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not 932";
  auto kyoku = [](int count) {  // '曲', two bytes in code page 932
    std::string text;
    for (int i = 0; i < count; ++i) text += "\x8B\xC8";
    return text;
  };
  std::string file = folder.Name("a.spc");
  WriteFile(file, SpcBytes({.song = "S"}));
  DropFiles(dialog, {file});
  TypeFormat(dialog, "%2" + kyoku(31));  // 64 bytes: the last '曲' does not fit
  EXPECT_EQ(FormatBoxText(dialog), "%2" + kyoku(30));
  ClickButton(dialog, IDC_RENAME);
  EXPECT_TRUE(ReadRows(dialog).empty());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / (L"S" + std::wstring(30, L'\u66F2') + L".spc")));

  TypeFormat(dialog, kyoku(31) + "%2");
  EXPECT_EQ(FormatBoxText(dialog), kyoku(31) + "%");
  WriteFile(folder.Name("b.spc"), SpcBytes({.song = "S"}));
  DropFiles(dialog, {folder.Name("b.spc")});
  EXPECT_EQ(ReadRows(dialog), (std::vector<ListRow>{{"b.spc", "* Rename format is invalid"}}));

  SetDlgItemTextA(dialog, IDC_FORMAT_EDIT, kyoku(40).c_str());  // set as a program sets it
  SendMessageA(dialog, WM_CLOSE, 0, 0);
  EXPECT_EQ(std::string(g_formatText), kyoku(31));
}

}  // namespace
