// Plays the user of a running Quillory.exe from another process: waits for its dialog,
// prints the format it opened with, optionally puts another format in, and closes it; or,
// once files were dropped on it, clicks Rename and closes it.
//   dialog_remote [FORMAT]
//   dialog_remote --rename-and-close
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstring>

#include "apps/win32/resource_ids.h"

namespace {

constexpr char kCaption[] = "Quillory 3.2";
constexpr int kWaitMilliseconds = 30000;

HWND WaitForDialog() {
  for (int waited = 0; waited < kWaitMilliseconds; waited += 20) {
    HWND dialog = FindWindowA(nullptr, kCaption);
    if (dialog != nullptr && IsWindowVisible(dialog)) return dialog;
    Sleep(20);
  }
  return nullptr;
}

bool WaitUntilGone() {
  for (int waited = 0; waited < kWaitMilliseconds; waited += 20) {
    if (FindWindowA(nullptr, kCaption) == nullptr) return true;
    Sleep(20);
  }
  return false;
}

bool WaitForRenameEnabled(HWND dialog, bool enabled) {
  for (int waited = 0; waited < kWaitMilliseconds; waited += 20) {
    if ((IsWindowEnabled(GetDlgItem(dialog, IDC_RENAME)) != 0) == enabled) return true;
    Sleep(20);
  }
  return false;
}

int RenameAndClose(HWND dialog) {
  if (!WaitForRenameEnabled(dialog, true)) {
    std::fprintf(stderr, "dialog_remote: no drop enabled Rename (%d rows)\n",
                 static_cast<int>(SendDlgItemMessageA(dialog, IDC_FILE_LIST, LVM_GETITEMCOUNT, 0, 0)));
    return 1;
  }
  SendMessageA(GetDlgItem(dialog, IDC_RENAME), BM_CLICK, 0, 0);
  if (!WaitForRenameEnabled(dialog, false)) {
    std::fprintf(stderr, "dialog_remote: Rename did not run\n");
    return 1;
  }
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  if (!WaitUntilGone()) {
    std::fprintf(stderr, "dialog_remote: the dialog did not close\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  HWND dialog = WaitForDialog();
  if (dialog == nullptr) {
    std::fprintf(stderr, "dialog_remote: no dialog appeared\n");
    return 1;
  }
  if (argc > 1 && std::strcmp(argv[1], "--rename-and-close") == 0) return RenameAndClose(dialog);
  char format[256] = "";
  GetDlgItemTextA(dialog, IDC_FORMAT_EDIT, format, sizeof(format));
  std::printf("%s\n", format);
  std::fflush(stdout);
  if (argc > 1) SetDlgItemTextA(dialog, IDC_FORMAT_EDIT, argv[1]);
  PostMessageA(dialog, WM_CLOSE, 0, 0);
  if (!WaitUntilGone()) {
    std::fprintf(stderr, "dialog_remote: the dialog did not close\n");
    return 1;
  }
  return 0;
}
