#include <windows.h>

#include "apps/win32/registry_key.h"
#include "apps/win32/settings.h"
#include "apps/win32/run_renamer_dialog.h"

using namespace quillory;

// Load the format, run the dialog, save the format. The command line is not used.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  RegistryKey key;
  LoadSettings(key, kSettingsKeyPath);
  RunRenamerDialog(instance);
  SaveSettings(key, kSettingsKeyPath);
  return 0;
}
