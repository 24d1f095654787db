/*
 * Drives a list view through messages sent to its dialog and control id. Changes to the rows stop
 * its drawing, which FitColumns or the destructor starts again.
 */
#pragma once

#include <windows.h>

#include "core/ports.h"

namespace quillory {

// The dialog's two-column report list view.
class ListViewTable : public NameTable {
 public:
  ListViewTable(HWND dialog, int controlId) : dialog_(dialog), id_(controlId) {}
  ~ListViewTable() override;
  // A copy made while drawing is held would start it again in its own destructor.
  ListViewTable(const ListViewTable&) = delete;
  ListViewTable& operator=(const ListViewTable&) = delete;
  void AddColumn(int column, const char* title, int widthPixels) override;
  void RemoveAllRows() override;
  void AddRow(int row, const char* column0) override;
  void SetColumn1(int row, const char* text) override;
  void ReadColumn1(int row, char* buffer, int room) override;
  void DeleteRow(int row) override;
  void FitColumns() override;

 private:
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);
  void HoldRedraw();
  void ResumeRedraw();

  HWND dialog_;
  int id_;
  bool redrawHeld_ = false;
};

}  // namespace quillory
