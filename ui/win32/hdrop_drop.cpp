#include "ui/win32/hdrop_drop.h"


int HdropDrop::Count() { return static_cast<int>(DragQueryFileA(drop_, 0xFFFFFFFF, nullptr, 0)); }

// The length is asked first, so no name is ever cut here; the file list decides what a
// name too long for it becomes.
std::string HdropDrop::NameAt(int index) {
  UINT length = DragQueryFileA(drop_, static_cast<UINT>(index), nullptr, 0);
  std::string name(length, '\0');
  if (length > 0) DragQueryFileA(drop_, static_cast<UINT>(index), name.data(), length + 1);
  return name;
}

void HdropDrop::Release() { DragFinish(drop_); }
