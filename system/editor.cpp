/*
 * Picks the editor's command line from the environment, where the first variable set and not empty
 * wins over kSystemEditor.
 */
#include "system/editor.h"

#include "system/path.h"

namespace quillory {

std::string EditorCommand(const Environment& environment) {
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const char* command = environment(name);
    if (command != nullptr && command[0] != '\0') return command;
  }
  return kSystemEditor;
}

}  // namespace quillory
