#pragma once

namespace quillory {

// The whole program: parses the command line, runs the command, returns the exit status.
int RunQuillory(int argc, const char* const* argv);

}  // namespace quillory
