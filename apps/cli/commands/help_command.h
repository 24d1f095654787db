#pragma once

#include <string>

namespace quillory {

struct CommandEntry;

// help: the command line's help, or a reference ('help format').
struct HelpOptions {
  std::string topic;  // empty: the command line's help
};

extern const quillory::CommandEntry kHelpCommand;

}  // namespace quillory
