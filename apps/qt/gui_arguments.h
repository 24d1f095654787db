#pragma once

#include <string>
#include <vector>

namespace quillory {

// The window's command line: files and folders to open as if dropped, or a question.
struct GuiArguments {
  enum Action { kRun, kHelp, kVersion, kWrong };
  Action action = kRun;
  std::vector<std::string> files;  // full names, in their order
  std::string wrong;               // what was not understood
};

// `arguments` without the program's name; a relative name is taken from `currentFolder`.
GuiArguments ParseGuiArguments(const std::vector<std::string>& arguments,
                               const std::string& currentFolder);

std::string GuiHelpText();
std::string GuiVersionText();
std::string GuiWrongText(const GuiArguments& arguments);

}  // namespace quillory
