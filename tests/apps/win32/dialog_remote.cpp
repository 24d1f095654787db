// Plays the user of a running Quillory.exe from another process: waits for its dialog,
// prints the format it opened with, optionally puts another format in, and closes it.
//   dialog_remote [FORMAT]
#include <windows.h>

#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
  HWND dialog = WaitForDialog();
  if (dialog == nullptr) {
    std::fprintf(stderr, "dialog_remote: no dialog appeared\n");
    return 1;
  }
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
