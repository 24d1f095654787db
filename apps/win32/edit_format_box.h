#pragma once

#include <windows.h>

#include "core/ports.h"

namespace quillory {

// The format's edit box. Its limit counts the bytes of the ANSI code page, as the engine's
// text does; its text is read to its last whole character.
class EditFormatBox : public FormatBox {
 public:
  EditFormatBox(HWND dialog, int controlId) : dialog_(dialog), id_(controlId) {}
  void ReadText(char* buffer, int room) override;
  void SetText(const char* text) override;
  void SetLimit(int characters) override;
  // Cuts a text that a change took beyond the limit back to the whole characters within it.
  void KeepWithinLimit();
  bool IsModified() override;
  void ClearModified() override;

 private:
  HWND dialog_;
  int id_;
};

}  // namespace quillory
