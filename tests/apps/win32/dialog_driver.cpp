/*
 * Opens the dialog modeless and drives it from the thread that owns it, so a test can act and then
 * check in plain sequence. Each action sends or posts its messages and then runs PumpMessages,
 * which empties the thread's queue, so what the action left queued is handled before the caller
 * reads anything. The readers ask the controls for their present state and keep none here.
 * OpenRenamerDialog comes first, since the rest need its handle.
 */
#include "tests/apps/win32/dialog_driver.h"

#include <commctrl.h>
#include <shlobj.h>

#include <cstring>

#include "apps/win32/renamer_dialog_proc.h"
#include "apps/win32/resource_ids.h"
#include "apps/win32/run_renamer_dialog.h"

using namespace quillory;

HWND OpenRenamerDialog() {
  // A dialog cannot be created while the window class of one of its controls is unregistered, so
  // this precedes CreateDialogParamA.
  RegisterListViewClass();
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_RENAMER),
                                   nullptr, RenamerDialogProc, 0);
  if (dialog == nullptr) return nullptr;
  ShowWindow(dialog, SW_SHOW);
  PumpMessages(dialog);
  return dialog;
}

void PumpMessages(HWND dialog) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // True means the dialog manager has already processed the message; dispatching it again would
    // handle one key twice.
    if (IsDialogMessageA(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

HDROP MakeDrop(const std::vector<std::string>& fullNames) {
  // The extra byte is the empty name that ends the list. For {"a.spc"} the size is 20 + 1 + 6 = 27
  // bytes.
  std::size_t size = sizeof(DROPFILES) + 1;
  for (const std::string& name : fullNames) size += name.size() + 1;
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  // An offset from the start of the structure, not a pointer: the receiver looks for the first
  // name there.
  header->pFiles = sizeof(DROPFILES);
  header->fWide = FALSE;
  char* names = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::string& name : fullNames) {
    std::memcpy(names, name.c_str(), name.size() + 1);
    names += name.size() + 1;
  }
  *names = '\0';  // GHND zeroes it already; the list's end is what matters
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

void DropFiles(HWND dialog, const std::vector<std::string>& fullNames) {
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(fullNames)), 0);
  PumpMessages(dialog);
}

HDROP MakeWideDrop(const std::vector<std::wstring>& fullNames) {
  // Counted in bytes, two for each wchar_t: {L"a.spc"} takes 20 + 2 + 12 = 34.
  std::size_t size = sizeof(DROPFILES) + sizeof(wchar_t);
  for (const std::wstring& name : fullNames) size += (name.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  header->pFiles = sizeof(DROPFILES);
  header->fWide = TRUE;
  char* names = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::wstring& name : fullNames) {
    std::memcpy(names, name.c_str(), (name.size() + 1) * sizeof(wchar_t));
    names += (name.size() + 1) * sizeof(wchar_t);
  }
  GlobalUnlock(memory);  // GHND zeroed the final NUL
  return static_cast<HDROP>(memory);
}

void DropWideFiles(HWND dialog, const std::vector<std::wstring>& fullNames) {
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeWideDrop(fullNames)), 0);
  PumpMessages(dialog);
}

namespace {

std::string ItemText(HWND list, int row, int column) {
  char text[512] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  // Room for 511 characters and the NUL; longer text comes back cut.
  item.cchTextMax = sizeof(text);
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

}  // namespace

std::vector<ListRow> ReadRows(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  auto count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<ListRow> rows;
  for (int row = 0; row < count; ++row) {
    rows.push_back({ItemText(list, row, 0), ItemText(list, row, 1)});
  }
  return rows;
}

std::string ColumnTitle(HWND dialog, int column) {
  char title[64] = "";
  LVCOLUMNA header{};
  header.mask = LVCF_TEXT;
  header.pszText = title;
  header.cchTextMax = sizeof(title);
  SendDlgItemMessageA(dialog, IDC_FILE_LIST, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                      reinterpret_cast<LPARAM>(&header));
  return title;
}

std::string FormatBoxText(HWND dialog) {
  char text[256] = "";
  GetDlgItemTextA(dialog, IDC_FORMAT_EDIT, text, sizeof(text));
  return text;
}

bool IsRenameEnabled(HWND dialog) { return IsWindowEnabled(GetDlgItem(dialog, IDC_RENAME)) != 0; }

void TypeFormat(HWND dialog, const std::string& text) {
  HWND edit = GetDlgItem(dialog, IDC_FORMAT_EDIT);
  FocusControl(dialog, IDC_FORMAT_EDIT);
  // Selects the whole text, so the one backspace below deletes it all, even when the new text is
  // empty.
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CHAR, VK_BACK, 0);
  // A double-byte character of the code page comes whole, as an input method gives it.
  for (const char* at = text.c_str(); *at != '\0';) {
    const char* next = CharNextA(at);
    if (next - at == 1) {
      // Without the cast a char such as 0xE9 would be sign-extended to 0xFFFFFFE9, which is no
      // character code.
      SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(*at), 0);
    } else {
      SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(std::string(at, next).c_str()));
    }
    at = next;
  }
  PumpMessages(dialog);
}

void FocusControl(HWND dialog, int controlId) {
  SetFocus(GetDlgItem(dialog, controlId));
  PumpMessages(dialog);
}

void PressKey(HWND dialog, WPARAM virtualKey) {
  HWND target = GetFocus();
  // Posted, not sent: a sent message goes straight to the window procedure, and IsDialogMessageA
  // would never see Enter or Escape.
  PostMessageA(target, WM_KEYDOWN, virtualKey, 1);
  // Repeat count 1, with bits 30 and 31 set as for a key that was down and is now released.
  PostMessageA(target, WM_KEYUP, virtualKey, 0xC0000001);
  PumpMessages(dialog);
}

void ClickButton(HWND dialog, int controlId) {
  // BM_CLICK acts as a mouse press and release, so the button takes the focus before its click is
  // notified.
  SendMessageA(GetDlgItem(dialog, controlId), BM_CLICK, 0, 0);
  PumpMessages(dialog);
}
