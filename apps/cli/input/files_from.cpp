/*
 * Reads a list of paths, separated by line ends or NULs, from a file, standard input or a text in
 * memory. NameListReader takes the list in pieces of any size through Add, holds an unfinished
 * path in pending_ between them, and needs Finish after the last. The first fault stops it for
 * good, but names found earlier stay in the caller's vector.
 */
#include "apps/cli/input/files_from.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace quillory {

namespace {

// The longest path the system's calls take, without its NUL.
#ifdef PATH_MAX
constexpr std::size_t kLongestPath = PATH_MAX - 1;
#else
constexpr std::size_t kLongestPath = 4095;
#endif

}  // namespace

bool NameListReader::Refuse(const std::string& why) {
  // A fault that is set also makes later calls of Add and Finish fail.
  fault_ = (separator_ == ListSeparator::Line ? "line " : "path ") + std::to_string(number_) + " " + why;
  return false;
}

bool NameListReader::RefuseLength() {
  return Refuse("is longer than a path can be (" + std::to_string(kLongestPath) + " bytes)");
}

bool NameListReader::EndPath() {
  if (separator_ == ListSeparator::Line && !pending_.empty() && pending_.back() == '\r') {
    pending_.pop_back();
  }
  if (pending_.size() > kLongestPath) return RefuseLength();
  if (pending_.empty() && separator_ == ListSeparator::Nul) return Refuse("is empty");
  if (!pending_.empty()) names_.push_back(std::move(pending_));
  // A moved-from string has no certain content, so it is emptied for the next path.
  pending_.clear();
  ++number_;
  return true;
}

bool NameListReader::Add(std::string_view piece) {
  if (!fault_.empty()) return false;
  const char end = separator_ == ListSeparator::Line ? '\n' : '\0';
  while (!piece.empty()) {
    std::size_t stop = piece.find(end);
    std::string_view part = piece.substr(0, stop);
    if (separator_ == ListSeparator::Line && part.find('\0') != std::string_view::npos) {
      return Refuse("holds a NUL byte (--null reads a NUL-separated list)");
    }
    // Refused as soon as it is too long, however long it would go on (a line's CR aside).
    if (pending_.size() + part.size() > kLongestPath + 1) return RefuseLength();
    pending_.append(part);
    // The rest waits for the next piece: "so" and then "ng\n" give "song".
    if (stop == std::string_view::npos) break;
    if (!EndPath()) return false;
    piece.remove_prefix(stop + 1);
  }
  return true;
}

bool NameListReader::Finish() {
  if (!fault_.empty()) return false;
  // Ends a last path that has no separator. After a closing NUL nothing is pending, and EndPath
  // would refuse that as an empty path.
  return pending_.empty() || EndPath();
}

bool SplitNameList(std::string_view list, ListSeparator separator, std::vector<std::string>& names,
                   std::string& fault) {
  NameListReader reader(separator, names);
  bool read = reader.Add(list) && reader.Finish();
  fault = reader.Fault();
  return read;
}

namespace {

bool ReadAll(std::FILE* file, NameListReader& reader, std::string& reason) {
  char chunk[1 << 16];
  std::size_t got;
  // Cleared so that an older error is not given as the reason.
  errno = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    if (!reader.Add({chunk, got})) {
      reason = reader.Fault();
      return false;
    }
  }
  // fread gives 0 at the end and on an error alike. Tested before Finish, which would otherwise
  // take a path cut short as a whole one.
  if (std::ferror(file)) {
    reason = errno != 0 ? std::strerror(errno) : "read error";
    return false;
  }
  if (!reader.Finish()) {
    reason = reader.Fault();
    return false;
  }
  return true;
}

}  // namespace

bool ReadNameList(const std::string& listName, ListSeparator separator,
                  std::vector<std::string>& names, std::string& reason) {
  NameListReader reader(separator, names);
  if (listName == "-") return ReadAll(stdin, reader, reason);
  std::FILE* file = std::fopen(listName.c_str(), "rb");
  if (!file) {
    reason = std::strerror(errno);
    return false;
  }
  bool read = ReadAll(file, reader, reason);
  std::fclose(file);
  return read;
}

}  // namespace quillory
