// The drop of a whole collection on the real dialog, timed in-process from sending
// WM_DROPFILES to the end of the refresh (the message returns once the list is filled).
// The dialog is modeless from template 101 and never shown.
//
// usage: bench_drop.exe LIST RUNS OUT.json    (LIST: POSIX paths, one a line)

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "format/format_new_name.h"
#include "hand_made_drop.h"
#include "core/renamer_dialog.h"
#include "apps/win32/hdrop_drop.h"
#include "apps/win32/renamer_dialog_proc.h"
#include "apps/win32/resource_ids.h"
#include "apps/win32/run_renamer_dialog.h"
#include "windows_names.h"

namespace {
using namespace quillory;

void PumpPending(HWND dialog) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(dialog, &message)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
}

// Milliseconds from WM_DROPFILES to its return; -1 when the list does not hold every file.
double TimeOneDrop(HWND dialog, const std::vector<std::string>& names) {
  HDROP drop = MakeHandMadeDrop(names);
  if (drop == nullptr) return -1;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  SendMessageA(dialog, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
  QueryPerformanceCounter(&end);
  PumpPending(dialog);
  HWND list = GetDlgItem(dialog, IDC_FILE_LIST);
  auto rows = static_cast<size_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  if (rows != names.size()) return -1;
  return double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Milliseconds of a refresh alone (the Preview command: the list rebuilt, nothing read).
double TimeOneRefresh(HWND dialog) {
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PREVIEW, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_PREVIEW)));
  QueryPerformanceCounter(&end);
  PumpPending(dialog);
  return double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// Milliseconds to read every name of a drop through the dialog's drop adapter as the file
// list does, last to first; nothing is opened.
double TimeNameReading(const std::vector<std::string>& names) {
  HDROP handle = MakeHandMadeDrop(names);
  if (handle == nullptr) return -1;
  LARGE_INTEGER frequency, start, end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);
  HdropDrop drop(handle);
  size_t characters = 0;
  for (int i = drop.Count(); i-- > 0;) characters += drop.NameAt(i).size();
  QueryPerformanceCounter(&end);
  drop.Release();
  if (characters == 0) return -1;
  return double(end.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void WriteTimes(std::FILE* out, const char* key, const std::vector<double>& times) {
  std::fprintf(out, "\"%s\": [", key);
  for (size_t i = 0; i < times.size(); ++i) std::fprintf(out, "%s%.3f", i ? ", " : "", times[i]);
  std::fprintf(out, "]");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_drop.exe LIST RUNS OUT.json\n");
    return 2;
  }
  std::vector<std::string> names = ReadWindowsNames(argv[1]);
  int runs = std::max(1, std::atoi(argv[2]));
  if (names.empty()) {
    std::fprintf(stderr, "bench_drop: no names in %s\n", argv[1]);
    return 2;
  }
  std::strcpy(g_formatText, kDefaultFormat);
  RegisterListViewClass();
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_RENAMER),
                                   nullptr, RenamerDialogProc, 0);
  if (dialog == nullptr) {
    std::fprintf(stderr, "bench_drop: the dialog was not created (error %lu)\n", GetLastError());
    return 1;
  }
  PumpPending(dialog);
  std::vector<double> times;
  for (int run = 0; run <= runs; ++run) {  // the first drop warms the cache and is not kept
    double ms = TimeOneDrop(dialog, names);
    if (ms < 0) {
      std::fprintf(stderr, "bench_drop: the list does not hold all %zu files\n", names.size());
      return 1;
    }
    if (run > 0) times.push_back(ms);
  }
  std::vector<double> refreshes, nameReads;
  for (int run = 0; run < runs; ++run) refreshes.push_back(TimeOneRefresh(dialog));
  for (int run = 0; run < runs; ++run) nameReads.push_back(TimeNameReading(names));
  DestroyWindow(dialog);
  std::FILE* out = std::fopen(argv[3], "w");
  if (out == nullptr) return 1;
  std::fprintf(out,
               "{\"files\": %zu, \"median_ms\": %.3f, \"refresh_median_ms\": %.3f, "
               "\"names_median_ms\": %.3f, ",
               names.size(), Median(times), Median(refreshes), Median(nameReads));
  WriteTimes(out, "runs_ms", times);
  std::fprintf(out, ", ");
  WriteTimes(out, "refresh_runs_ms", refreshes);
  std::fprintf(out, ", ");
  WriteTimes(out, "names_runs_ms", nameReads);
  std::fprintf(out, "}\n");
  std::fclose(out);
  std::printf("%zu files, drop median %.1f ms over %d drops, refresh alone %.1f ms, "
              "reading the names alone %.1f ms\n",
              names.size(), Median(times), runs, Median(refreshes), Median(nameReads));
  return 0;
}
