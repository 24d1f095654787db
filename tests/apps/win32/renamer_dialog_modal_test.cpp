// The dialog as the program runs it: modal, in the dialog manager's own loop. A timer does
// what the user would, then closes the dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/core/samples.h"
#include "tests/core/spc_files.h"
#include "tests/apps/win32/dialog_driver.h"
#include "core/file_list.h"
#include "core/renamer_dialog.h"
#include "apps/win32/resource_ids.h"
#include "apps/win32/run_renamer_dialog.h"

namespace {
using namespace quillory;

struct Session {
  std::vector<std::string> dropped;
  std::vector<ListRow> rowsAfterDrop;
  bool renameEnabledAfterDrop = false;
  bool sawDialog = false;
  int ticks = 0;
};
Session g_session;

void CALLBACK ActAsTheUser(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(nullptr, "Quillory 3.2");
  if (dialog == nullptr || !IsWindowVisible(dialog)) {
    // Not shown yet: the next tick. A dialog that never shows must not hang the test.
    if (++g_session.ticks > 500) {
      KillTimer(nullptr, timer);
      PostQuitMessage(1);
    }
    return;
  }
  KillTimer(nullptr, timer);
  g_session.sawDialog = true;
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(g_session.dropped)), 0);
  g_session.rowsAfterDrop = ReadRows(dialog);
  g_session.renameEnabledAfterDrop = IsRenameEnabled(dialog);
  SetDlgItemTextA(dialog, IDC_FORMAT_EDIT, "%2 (closed)");
  PostMessageA(dialog, WM_CLOSE, 0, 0);
}

TEST(RealDialogModalTest, RunsUntilClosedAndLeavesTheFormatBehind) {
  SKIP_WITHOUT_SAMPLES();
  TempFolder folder;
  g_session.dropped = {CopySample(folder, "spctag-bar.spc"), CopySample(folder, "spctag-text.spc")};
  std::strcpy(g_formatText, "%2");
  UINT_PTR timer = SetTimer(nullptr, 0, 20, ActAsTheUser);
  ASSERT_NE(timer, 0u);

  RunRenamerDialog(GetModuleHandleA(nullptr));

  EXPECT_TRUE(g_session.sawDialog);
  EXPECT_EQ(g_session.rowsAfterDrop, (std::vector<ListRow>{{"spctag-bar.spc", "Field 3.spc"},
                                                           {"spctag-text.spc", "* Not an SPC"}}));
  EXPECT_TRUE(g_session.renameEnabledAfterDrop);
  EXPECT_EQ(std::string(g_formatText), "%2 (closed)");
  EXPECT_EQ(FindWindowA(nullptr, "Quillory 3.2"), nullptr) << "the modal loop destroys it";
  FreeFileList();
}

}  // namespace
