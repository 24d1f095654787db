/*
 * Routes the dialog's messages to the core's handlers. Each handled message builds its own
 * Win32DialogPorts on the stack, so no ports object lasts from one message to the next.
 */
#include "apps/win32/renamer_dialog_proc.h"

#include "apps/win32/dialog_ports.h"
#include "apps/win32/hdrop_drop.h"
#include "apps/win32/journaled_rename.h"

namespace quillory {

namespace {

void OnCommand(HWND dialog, WORD notification, WORD controlId) {
  Win32DialogPorts win32(dialog);
  if (notification == BN_CLICKED && controlId == IDC_PREVIEW) {
    OnPreviewCommand(win32.ports);
  } else if (notification == BN_CLICKED && controlId == IDC_RENAME) {
    RenameJournaled(win32);
  } else if (notification == EN_CHANGE && controlId == IDC_FORMAT_EDIT) {
    win32.formatBox.KeepWithinLimit();
  } else if (notification == EN_KILLFOCUS && controlId == IDC_FORMAT_EDIT) {
    OnFormatBoxLostFocus(win32.ports);
  }
  // Everything else, IDCANCEL (Escape) included, is ignored.
}

}  // namespace

// FALSE leaves a message to the dialog manager's default handling, TRUE says it was handled here.
INT_PTR CALLBACK RenamerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      Win32DialogPorts win32(dialog);
      OnDialogOpen(win32.ports);
      return TRUE;  // the dialog manager focuses the list
    }
    case WM_COMMAND:
      OnCommand(dialog, HIWORD(wParam), LOWORD(wParam));
      return FALSE;
    case WM_DROPFILES: {
      Win32DialogPorts win32(dialog);
      // For WM_DROPFILES, wParam is the HDROP itself.
      HdropDrop drop(reinterpret_cast<HDROP>(wParam));
      OnDrop(win32.ports, drop);
      return FALSE;
    }
    case WM_CLOSE: {
      Win32DialogPorts win32(dialog);
      OnDialogClose(win32.ports);
      // EndDialog only flags the modal loop to end: DialogBoxParamA returns after this message,
      // and WinMain then saves the format.
      EndDialog(dialog, 0);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace quillory
