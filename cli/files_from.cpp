/*
 * Reads a name list whole, from a file or standard input, and then splits it into paths. Names are
 * appended only after a complete read, so a failure leaves the caller's vector as it was.
 */
#include "cli/files_from.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool ReadWhole(std::FILE* file, std::string& text, std::string& reason) {
  char chunk[1 << 16];
  size_t got;
  // Cleared so that an older error is not reported as the reason for this one.
  errno = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
  // fread returns 0 both at the end and on an error; ferror tells them apart.
  if (!std::ferror(file)) return true;
  reason = errno != 0 ? std::strerror(errno) : "read error";
  return false;
}

}  // namespace

void SplitNameList(std::string_view list, std::vector<std::string>& names) {
  while (!list.empty()) {
    size_t end = list.find('\n');
    std::string_view line = list.substr(0, end);
    // A last line without a line break still counts: "a\r\n\nb" gives "a" and "b".
    list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) names.emplace_back(line);
  }
}

bool ReadNameList(const std::string& listName, std::vector<std::string>& names, std::string& reason) {
  std::string text;
  if (listName == "-") {
    if (!ReadWhole(stdin, text, reason)) return false;
  } else {
    std::FILE* file = std::fopen(listName.c_str(), "rb");
    if (!file) {
      reason = std::strerror(errno);
      return false;
    }
    bool read = ReadWhole(file, text, reason);
    std::fclose(file);
    if (!read) return false;
  }
  SplitNameList(text, names);
  return true;
}
