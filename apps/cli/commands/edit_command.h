#pragma once

#include <string>

namespace quillory {

struct CommandEntry;

// edit: rename's rows, edited in the user's editor before they move.
struct EditOptions {
  std::string from;  // the list to read instead of an editor's; empty: an editor's
};

extern const quillory::CommandEntry kEditCommand;

}  // namespace quillory
