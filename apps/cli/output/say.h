#pragma once

#include <string>

namespace quillory {

// The program's name as it was called ("quillory", or "quillory-cli" on Windows), from the
// last part of argv[0] without ".exe"; "quillory" until it is set.
void SetProgramName(const char* calledAs);
const std::string& ProgramName();

// The one place that puts the program's name before its messages: "quillory: ".
const std::string& MessagePrefix();

// One message line on standard error.
void Say(const std::string& message);

}  // namespace quillory
