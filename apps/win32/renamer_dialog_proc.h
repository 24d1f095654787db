#pragma once

#include <windows.h>

namespace quillory {

// The dialog procedure of template 101: turns its messages into the dialog's six events.
INT_PTR CALLBACK RenamerDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace quillory
