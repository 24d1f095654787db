#include "apps/win32/run_renamer_dialog.h"

#include <commctrl.h>

#include "apps/win32/renamer_dialog_proc.h"
#include "apps/win32/resource_ids.h"

namespace quillory {

// The template names the list view's class; it must exist before the dialog is created.
void RegisterListViewClass() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_LISTVIEW_CLASSES;
  InitCommonControlsEx(&controls);
}

void RunRenamerDialog(HINSTANCE instance) {
  RegisterListViewClass();
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_RENAMER), nullptr, RenamerDialogProc, 0);
}

}  // namespace quillory
