/*
 * Ties the format box interface to one edit control, addressed by dialog handle and control id; it
 * keeps no copy of the text.
 */
#pragma once

#include <windows.h>

#include "core/ports.h"

// The format's edit box.
class EditFormatBox : public FormatBox {
 public:
  EditFormatBox(HWND dialog, int controlId) : dialog_(dialog), id_(controlId) {}
  void ReadText(char* buffer, int room) override;
  void SetText(const char* text) override;
  void SetLimit(int characters) override;
  bool IsModified() override;
  void ClearModified() override;

 private:
  HWND dialog_;
  int id_;
};
