/*
 * Picks the number of loading threads, looking for Wine by an export of its ntdll.dll.
 */
#include "apps/win32/load_workers.h"

#include <windows.h>

#include "core/drop_loading.h"

namespace quillory {

namespace {

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

int DialogLoadWorkers() {
  // Static, so the look happens once.
  static const int workers = RunsUnderWine() ? 1 : DefaultLoadWorkers();
  return workers;
}

}  // namespace quillory
