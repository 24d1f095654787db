#include "apps/win32/edit_format_box.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace quillory {

namespace {

// The limit the box was given, in the code page's bytes: the edit control itself counts
// characters, and a double-byte character is two bytes of the engine's text.
constexpr char kByteLimit[] = "QuilloryFormatByteLimit";

std::string WholeText(HWND edit) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The bytes of `text`'s first characters that fit in `room` bytes: never half of one.
std::size_t WholeCharacters(const std::string& text, std::size_t room) {
  std::size_t fit = 0;
  while (fit < text.size()) {
    std::size_t next = static_cast<std::size_t>(CharNextA(text.c_str() + fit) - text.c_str());
    if (next <= fit || next > room) break;
    fit = next;
  }
  return fit;
}

}  // namespace

void EditFormatBox::ReadText(char* buffer, int room) {
  if (room <= 0) return;
  std::string text = WholeText(GetDlgItem(dialog_, id_));
  text.resize(WholeCharacters(text, static_cast<std::size_t>(room) - 1));
  std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void EditFormatBox::SetText(const char* text) { SetDlgItemTextA(dialog_, id_, text); }

void EditFormatBox::SetLimit(int characters) {
  HWND edit = GetDlgItem(dialog_, id_);
  SetPropA(edit, kByteLimit, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(characters)));
  SendMessageA(edit, EM_LIMITTEXT, static_cast<WPARAM>(characters), 0);
}

void EditFormatBox::KeepWithinLimit() {
  HWND edit = GetDlgItem(dialog_, id_);
  auto limit = reinterpret_cast<std::intptr_t>(GetPropA(edit, kByteLimit));
  if (limit <= 0) return;
  std::string text = WholeText(edit);
  if (text.size() <= static_cast<std::size_t>(limit)) return;
  text.resize(WholeCharacters(text, static_cast<std::size_t>(limit)));
  bool modified = IsModified();
  SetWindowTextA(edit, text.c_str());  // within the limit now: its own change passes
  SendMessageA(edit, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
  SendMessageA(edit, EM_SETSEL, 0x7FFFFFFF, 0x7FFFFFFF);  // the caret after the last character
}

bool EditFormatBox::IsModified() {
  return SendMessageA(GetDlgItem(dialog_, id_), EM_GETMODIFY, 0, 0) != 0;
}

void EditFormatBox::ClearModified() {
  SendMessageA(GetDlgItem(dialog_, id_), EM_SETMODIFY, FALSE, 0);
}

}  // namespace quillory
