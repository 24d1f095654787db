/*
 * Carries out the format box's calls as Win32 messages and dialog item calls to one edit control.
 */
#include "apps/win32/edit_format_box.h"

void EditFormatBox::ReadText(char* buffer, int room) {
  if (room <= 0) return;
  // Terminated first, so the buffer holds an empty string if the read fails.
  buffer[0] = '\0';
  GetDlgItemTextA(dialog_, id_, buffer, room);
}

void EditFormatBox::SetText(const char* text) { SetDlgItemTextA(dialog_, id_, text); }

void EditFormatBox::SetLimit(int characters) {
  SendDlgItemMessageA(dialog_, id_, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

bool EditFormatBox::IsModified() {
  return SendMessageA(GetDlgItem(dialog_, id_), EM_GETMODIFY, 0, 0) != 0;
}

void EditFormatBox::ClearModified() {
  SendMessageA(GetDlgItem(dialog_, id_), EM_SETMODIFY, FALSE, 0);
}
