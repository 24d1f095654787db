/*
 * Finds the control by its id at every call.
 */
#include "apps/win32/window_button.h"

namespace quillory {

void WindowButton::SetEnabled(bool enabled) {
  EnableWindow(GetDlgItem(dialog_, id_), enabled ? TRUE : FALSE);
}

}  // namespace quillory
