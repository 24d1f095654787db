#pragma once

#include <windows.h>

// Makes the list view's class known, then runs the renamer dialog modally until it closes.
void RegisterListViewClass();
void RunRenamerDialog(HINSTANCE instance);
