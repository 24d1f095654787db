/*
 * Turns each line of a UTF-8 list into a Windows full name, going through UTF-16 to reach the ANSI
 * code page.
 */
#include "windows_names.h"

#include <windows.h>

#include <fstream>

namespace {

std::string Utf8ToAnsi(const std::string& utf8) {
  // The length -1 makes both calls count the terminating NUL, which the resize below drops again.
  int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring text(wide, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, text.data(), wide);
  int ansi = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string out(ansi, '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), ansi, nullptr, nullptr);
  out.resize(ansi > 0 ? ansi - 1 : 0);
  return out;
}

}  // namespace

std::vector<std::string> ReadWindowsNames(const char* listPath) {
  std::vector<std::string> names;
  std::ifstream list(listPath, std::ios::binary);
  for (std::string line; std::getline(list, line);) {
    // The binary stream keeps the CR of a CRLF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name = "Z:" + Utf8ToAnsi(line);
    for (char& c : name) {
      if (c == '/') c = '\\';
    }
    names.push_back(name);
  }
  return names;
}
