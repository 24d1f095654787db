#pragma once

#include <string>
#include <vector>

#include "apps/cli/output/progress_line.h"
#include "core/ports.h"

namespace quillory {

// The command line's files as a drop from the shell: full names, in the order given.
class CommandLineDrop : public Drop {
 public:
  CommandLineDrop(std::vector<std::string> fullNames, ProgressLine& progress);
  int Count() override;
  std::string NameAt(int index) override;
  void Release() override;  // also erases the progress line of its loading
  bool NamesOnAnyThread() const override { return true; }  // each name is its own string

 private:
  std::vector<std::string> fullNames_;
  ProgressLine& progress_;
};

// Each name made full against the current folder (FullName), otherwise kept as given: not
// resolved, and whether it exists does not matter.
std::vector<std::string> FullNames(std::vector<std::string> names);

}  // namespace quillory
