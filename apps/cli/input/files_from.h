#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// How a list separates its paths: one a line, or each ended by a NUL (find -print0).
enum class ListSeparator { Line, Nul };

// A list of paths read a piece at a time, each path appended to `names` as soon as it
// ends. In a list of lines, empty lines name nothing and a CR in front of the line's end
// (a list written on Windows) is not part of the path; a line holding a NUL is refused.
// In a NUL-separated list a path may hold any other byte, and an empty one is refused.
// A path longer than the system's paths can be is refused in both.
class NameListReader {
 public:
  NameListReader(ListSeparator separator, std::vector<std::string>& names)
      : separator_(separator), names_(names) {}

  bool Add(std::string_view piece);  // false at the first fault; Fault() says which
  bool Finish();                     // the end of the list: a last path without its end
  const std::string& Fault() const { return fault_; }

 private:
  bool EndPath();
  bool Refuse(const std::string& why);
  bool RefuseLength();

  ListSeparator separator_;
  std::vector<std::string>& names_;
  std::string pending_;  // the path read so far
  std::size_t number_ = 1;  // of the line or path being read
  std::string fault_;
};

// The whole of a list in memory, as NameListReader reads it.
bool SplitNameList(std::string_view list, ListSeparator separator, std::vector<std::string>& names,
                   std::string& fault);

// Reads the list named `listName` ("-": standard input). False, with the system's reason
// or the list's fault, when it cannot be read whole.
bool ReadNameList(const std::string& listName, ListSeparator separator,
                  std::vector<std::string>& names, std::string& reason);

}  // namespace quillory
