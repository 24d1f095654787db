// Shows the real dialog with a drop of the given files, for a screenshot taken from outside;
// ends when the file named first appears, or after a minute.
//   screenshot_host STOP-FILE FILE...
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "tests/apps/win32/dialog_driver.h"
#include "core/file_list.h"
#include "core/renamer_dialog.h"

using namespace quillory;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::strcpy(g_formatText, kDefaultFormat);  // as a first run opens
  HWND dialog = OpenRenamerDialog();
  if (dialog == nullptr) return 1;
  DropFiles(dialog, std::vector<std::string>(argv + 2, argv + argc));
  for (int waited = 0; waited < 60000; waited += 20) {
    if (GetFileAttributesA(argv[1]) != INVALID_FILE_ATTRIBUTES) break;
    PumpMessages(dialog);
    Sleep(20);
  }
  DestroyWindow(dialog);
  FreeFileList();
  return 0;
}
