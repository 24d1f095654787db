#pragma once

#include <windows.h>

namespace quillory {

// Makes the list view's class known, then runs the renamer dialog modally until it closes.
void RegisterListViewClass();
void RunRenamerDialog(HINSTANCE instance);

}  // namespace quillory
