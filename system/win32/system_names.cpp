/*
 * Converts names between narrow text and UTF-16 and builds the form that file calls receive.
 * SystemName widens a name, leaves prefixed ones alone, and rebuilds drive and share names through
 * Resolved under a "\\?\" root. The device and prefix checks work on SystemName's result, so they
 * judge what the system would really be given. A failed conversion yields an empty name rather
 * than an approximate one.
 */
#include "system/win32/system_names.h"

#include <windows.h>

#include <vector>

#include "system/path.h"
#include "system/platform.h"

namespace quillory {

namespace {

constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
constexpr std::wstring_view kDevicePrefix = L"\\\\.\\";
constexpr std::wstring_view kNtPrefix = L"\\??\\";

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveRoot(std::wstring_view name) {
  return name.size() >= 3 && ((name[0] >= L'A' && name[0] <= L'Z') || (name[0] >= L'a' && name[0] <= L'z')) &&
         name[1] == L':' && IsSlash(name[2]);
}

// Prefixed names such as "\\?\C:\a" match this too, so SystemName must test IsAlreadySystemForm
// first.
bool IsShare(std::wstring_view name) {
  return name.size() > 2 && IsSlash(name[0]) && IsSlash(name[1]) && !IsSlash(name[2]);
}

bool IsAlreadySystemForm(std::wstring_view name) {
  auto starts = [&](std::wstring_view prefix) {
    if (name.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      // A backslash in the prefix matches either slash, so "//?/C:/a" also counts as prefixed and
      // is left as it stands.
      if (prefix[i] == L'\\' ? !IsSlash(name[i]) : name[i] != prefix[i]) return false;
    }
    return true;
  };
  return starts(kLongPrefix) || starts(kDevicePrefix) || starts(kNtPrefix);
}

// `rest` split at its separators, '.' left out and '..' taking the element before it away
// (never the root's), as the system reads a full name; a closing separator is kept.
std::wstring Resolved(std::wstring_view root, std::wstring_view rest) {
  // For example, "G\.\x\..\a.spc." keeps G, skips '.', adds x, drops it at '..', and ends as
  // "G\a.spc." with its closing dot intact.
  std::vector<std::wstring_view> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSlash(rest[end])) ++end;
    std::wstring_view part = rest.substr(start, end - start);
    if (part == L"..") {
      // With nothing left to remove, '..' is dropped: "C:\..\a" becomes "\\?\C:\a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::wstring name(root);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) name += L'\\';
    name += parts[i];
  }
  // With no parts left the root already ends in a backslash, and a second one would be wrong in
  // the "\\?\" form.
  if (!rest.empty() && IsSlash(rest.back()) && !parts.empty()) name += L'\\';
  return name;
}

}  // namespace

namespace {

bool Widen(UINT codePage, std::string_view narrow, std::wstring& out) {
  out.clear();
  // The system call rejects a length of zero, so empty text is answered here as a success.
  if (narrow.empty()) return true;
  auto length = static_cast<int>(narrow.size());
  int size = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(), length, nullptr, 0);
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, narrow.data(), length, out.data(), size) == size;
}

}  // namespace

bool WidenName(std::string_view narrow, std::wstring& out) { return Widen(CP_ACP, narrow, out); }

bool WidenUtf8(std::string_view utf8, std::wstring& out) { return Widen(CP_UTF8, utf8, out); }

bool NarrowName(std::wstring_view wide, std::string& out) {
  out.clear();
  if (wide.empty()) return true;
  auto length = static_cast<int>(wide.size());
  // UTF-8 holds every character, but no unpaired surrogate; and takes neither flag below.
  bool utf8 = GetACP() == CP_UTF8;
  // Outside UTF-8, a character without an exact form becomes the default character instead of a
  // look-alike, and `usedDefault` reports it so that the conversion fails.
  DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* used = utf8 ? nullptr : &usedDefault;
  int size = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, nullptr, 0, nullptr, used);
  if (size <= 0 || usedDefault) return false;
  out.resize(static_cast<std::size_t>(size));
  size = WideCharToMultiByte(CP_ACP, flags, wide.data(), length, out.data(), size, nullptr, used);
  return size == static_cast<int>(out.size()) && !usedDefault;
}

std::wstring SystemName(std::string_view name) {
  std::wstring wide;
  if (!WidenName(name, wide)) return {};
  if (IsAlreadySystemForm(wide)) return wide;
  if (IsDriveRoot(wide)) {
    // "C:/G/../a.spc" gives the root "\\?\C:\" and the rest "G/../a.spc", which resolves to
    // "\\?\C:\a.spc".
    std::wstring root = std::wstring(kLongPrefix) + wide.substr(0, 2) + L'\\';
    return Resolved(root, std::wstring_view(wide).substr(3));
  }
  if (IsShare(wide)) {
    // The server and the share are the root: '..' never climbs above them.
    std::wstring_view rest = std::wstring_view(wide).substr(2);
    // In "server\share\G\a.spc" the separators are found at 6 and 12, giving the root
    // "\\?\UNC\server\share\" and the rest "G\a.spc".
    std::size_t server = 0;
    while (server < rest.size() && !IsSlash(rest[server])) ++server;
    std::size_t share = server + 1;
    while (share < rest.size() && !IsSlash(rest[share])) ++share;
    if (share >= rest.size()) return wide;  // "\\server" or "\\server\share" alone
    std::wstring root = std::wstring(kLongPrefix) + L"UNC\\" + std::wstring(rest.substr(0, server)) +
                        L'\\' + std::wstring(rest.substr(server + 1, share - server - 1)) + L'\\';
    return Resolved(root, rest.substr(share + 1));
  }
  // Relative names, and drive-relative ones such as "C:a.spc", stay as they are because their
  // meaning depends on the current folder.
  return wide;
}

bool IsHandledAsItself(std::string_view name) {
  std::wstring system = SystemName(name);
  return std::wstring_view(system).substr(0, kLongPrefix.size()) == kLongPrefix;
}

bool NamesADevice(std::string_view name) {
  std::wstring system = SystemName(name);
  std::wstring_view view(system);
  if (view.substr(0, kDevicePrefix.size()) == kDevicePrefix || view.substr(0, kNtPrefix.size()) == kNtPrefix) {
    return true;
  }
  if (view.substr(0, kLongPrefix.size()) == kLongPrefix) {
    std::wstring_view rest = view.substr(kLongPrefix.size());
    // After "\\?\" only a drive root or "UNC\" leads to files, so "\\?\C:\CON.spc" is a file here
    // while "\\?\GLOBALROOT\x" is a device.
    return !(IsDriveRoot(rest) || rest.substr(0, 4) == L"UNC\\");
  }
  // Names without a prefix are judged by their last element: "G\NUL.spc" is tested as "NUL.spc".
  std::size_t slash = name.find_last_of("\\/");
  return IsDeviceFileName(slash == name.npos ? name : name.substr(slash + 1));
}

bool IsDeviceFileName(std::string_view fileName) {
  // The view returned below may point into `name` or `converted`, so both must live until the
  // check is done.
  const std::string name(fileName);
  std::string converted;
  return IsReservedDeviceName(FileSystemNameAsUtf8(name, converted));
}

std::string SystemReason(unsigned long error) {
  wchar_t text[256];
  // Inserts are ignored because no arguments are passed for a message's placeholders.
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, text, sizeof text / sizeof text[0], nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.')) {
    --length;
  }
  std::string reason;
  // A message that is missing, too long for the buffer or not exact in the ANSI code page is
  // replaced by its number, such as "error 5".
  if (length == 0 || !NarrowName({text, length}, reason)) return "error " + std::to_string(error);
  return reason;
}

}  // namespace quillory
