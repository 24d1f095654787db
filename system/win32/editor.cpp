#include <windows.h>

#include <string>

#include "system/editor.h"
#include "system/win32/system_names.h"

namespace quillory {

namespace {

// A console editor shares this console: its Ctrl+C is the editor's to take, not an end of
// this program, which waits to read the list back. (A handler, unlike the ignoring flag,
// is not inherited by the editor.)
BOOL WINAPI KeepRunning(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

}  // namespace

// Windows programs split their own command lines: the user's is given as it stands, with
// the file behind it as one quoted argument (a file name holds no '"', and the temporary
// folder's names end in no backslash that would escape the quote).
EditorRun RunEditor(const std::string& command, const std::string& file) {
  EditorRun run;
  std::wstring line;
  if (!WidenName(command + " \"" + file + "\"", line)) {
    run.error = "the editor's command '" + command + "' is no Unicode text";
    return run;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  SetConsoleCtrlHandler(KeepRunning, TRUE);
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    run.error = "cannot start the editor '" + command + "': " + SystemReason(GetLastError());
    SetConsoleCtrlHandler(KeepRunning, FALSE);
    return run;
  }
  CloseHandle(process.hThread);
  DWORD status = 0;
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status)) {
    run.error = "cannot wait for the editor: " + SystemReason(GetLastError());
  } else {
    run.how = EditorRun::kExited;
    run.status = static_cast<int>(status);
  }
  CloseHandle(process.hProcess);
  SetConsoleCtrlHandler(KeepRunning, FALSE);
  return run;
}

}  // namespace quillory
