#pragma once

#include <windows.h>

#include "core/ports.h"

namespace quillory {

// The Rename button: a dialog control enabled and disabled as a window.
class WindowButton : public RenameButton {
 public:
  WindowButton(HWND dialog, int controlId) : dialog_(dialog), id_(controlId) {}
  void SetEnabled(bool enabled) override;

 private:
  HWND dialog_;
  int id_;
};

}  // namespace quillory
