/*
 * Keeps the program's name and the message prefix made from it, and writes messages to standard
 * error. SetProgramName changes both together, so it belongs before the first message.
 */
#include "apps/cli/output/say.h"

#include <cctype>
#include <iostream>

#include "apps/cli/output/terminal_text.h"
#include "system/platform.h"

namespace quillory {

namespace {

std::string& Name() {
  static std::string name = "quillory";
  return name;
}

std::string& Prefix() {
  static std::string prefix = "quillory: ";
  return prefix;
}

}  // namespace

void SetProgramName(const char* calledAs) {
  std::string name = calledAs != nullptr ? calledAs : "";
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  // The ending is compared in lower case while the name keeps its own: "Quillory.EXE" becomes
  // "Quillory". A name that is just ".exe" is too short to be cut.
  if (name.size() > 4) {
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (end == ".exe") name.resize(name.size() - 4);
  }
  // A null or empty argument, or one that ends in a slash, leaves the earlier name and prefix.
  if (name.empty()) return;
  Name() = name;
  Prefix() = name + ": ";
}

const std::string& ProgramName() { return Name(); }

const std::string& MessagePrefix() { return Prefix(); }

// Cleaned as a table's cells are: a message may name a file, a folder or a journal.
void Say(const std::string& message) {
  std::string line = MessagePrefix() + TerminalName(message) + '\n';
  // Text already sent through cerr goes out first, so the messages keep their order.
  std::cerr.flush();
  WriteText(stderr, line.data(), line.size());
}

}  // namespace quillory
