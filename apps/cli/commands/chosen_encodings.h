#pragma once

#include <memory>
#include <vector>

#include "apps/cli/job.h"
#include "system/code_page_text.h"

namespace quillory {

// The code page each entry's tag texts are read in, in the file list's order: under auto
// each file's own (ASCII for a file without texts), else the one --encoding names. A file
// whose bytes fit no code page is said on standard error; so is, once, the count of files
// whose tags look like UTF-8 or Shift_JIS when --encoding forces a code page of single bytes.
struct ChosenEncodings {
  std::vector<const char*> names;
  std::vector<CodePageText*> codePages;
  std::unique_ptr<CodePageText> forced;  // the one --encoding names, when it is not auto
};
ChosenEncodings ChooseEncodings(const Job& job);

}  // namespace quillory
