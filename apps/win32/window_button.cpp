/*
 * Finds the control by its id at each call and enables or disables it.
 */
#include "apps/win32/window_button.h"

void WindowButton::SetEnabled(bool enabled) {
  EnableWindow(GetDlgItem(dialog_, id_), enabled ? TRUE : FALSE);
}
