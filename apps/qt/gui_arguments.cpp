/*
 * Sorts the command line into one action and a list of full names in a single pass, and builds the
 * texts that answer the other actions. The first help, version or unknown option ends the pass, so
 * nothing behind it is looked at, though names gathered before it stay in the result.
 */
#include "apps/qt/gui_arguments.h"

namespace quillory {

GuiArguments ParseGuiArguments(const std::vector<std::string>& arguments,
                               const std::string& currentFolder) {
  GuiArguments parsed;
  bool options = true;
  for (const std::string& argument : arguments) {
    if (options && argument == "--") {
      // From here on even -h is taken as a file name.
      options = false;
    } else if (options && (argument == "--help" || argument == "-h")) {
      parsed.action = GuiArguments::kHelp;
      return parsed;
    } else if (options && argument == "--version") {
      parsed.action = GuiArguments::kVersion;
      // The size check lets a lone - through as a name.
      return parsed;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      parsed.action = GuiArguments::kWrong;
      parsed.wrong = argument;
      return parsed;
    } else if (!argument.empty()) {
      bool full = argument[0] == '/';
      std::string folder = currentFolder;
      // With /music as the current folder, a.spc becomes /music/a.spc; the check keeps the root
      // folder from giving //a.spc.
      if (!folder.empty() && folder.back() != '/') folder += '/';
      parsed.files.push_back(full ? argument : folder + argument);
    }
  }
  return parsed;
}

std::string GuiHelpText() {
  return "Usage: quillory-gui [FILE|FOLDER]...\n"
         "Rename SPC sound files after the tags inside them, in a window.\n"
         "\n"
         "The files and folders named open in the list as if dropped on it.\n"
         "\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "\n"
         "Every rename is journaled: quillory history lists it, and quillory undo (or\n"
         "Ctrl+Z in the window) takes it back. See quillory-gui(1).\n";
}

std::string GuiVersionText() { return std::string("quillory-gui ") + QUILLORY_VERSION + "\n"; }

std::string GuiWrongText(const GuiArguments& arguments) {
  return "quillory-gui: unknown option " + arguments.wrong + " (try quillory-gui --help)\n";
}

}  // namespace quillory
