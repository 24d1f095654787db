#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Drives the real renamer dialog inside the test process, as the shell and the user would.

struct ListRow {
  std::string column0;
  std::string column1;
  bool operator==(const ListRow&) const = default;
};

// The dialog from template 101, shown, modeless, over the real dialog procedure.
HWND OpenRenamerDialog();
// Hands every waiting message to the dialog manager, as the modal loop does.
void PumpMessages(HWND dialog);

// A drop handle as the shell makes it: DROPFILES with ANSI names. The receiver frees it.
HDROP MakeDrop(const std::vector<std::string>& fullNames);
void DropFiles(HWND dialog, const std::vector<std::string>& fullNames);
// The same with wide names, as the shell's own drops are.
HDROP MakeWideDrop(const std::vector<std::wstring>& fullNames);
void DropWideFiles(HWND dialog, const std::vector<std::wstring>& fullNames);

std::vector<ListRow> ReadRows(HWND dialog);
std::string ColumnTitle(HWND dialog, int column);
std::string FormatBoxText(HWND dialog);
bool IsRenameEnabled(HWND dialog);

// Replaces the format box's text key by key, as typing does (which marks it changed).
void TypeFormat(HWND dialog, const std::string& text);
void FocusControl(HWND dialog, int controlId);
// A key pressed where the focus is, through the dialog manager.
void PressKey(HWND dialog, WPARAM virtualKey);
void ClickButton(HWND dialog, int controlId);
