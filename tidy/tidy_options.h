#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillory {

// The letter case text fields are written in.
enum class TextCase { AsIs, Lower, Upper, Title };

// One replacement in the new name, in the engine's text.
struct Replacement {
  std::string from;  // never empty
  std::string to;
};

// How the faces tidy new names around the format, which keeps its meaning: nothing of it
// changes a name until asked.
struct TidyOptions {
  bool trim = false;        // text fields lose blanks around them, runs of blanks become one
  int32_t pad = 0;          // discs and tracks get at least this many digits
  TextCase textCase = TextCase::AsIs;
  std::vector<Replacement> replacements;  // in the new name, in this order
  bool autoEncoding = false;              // each file's tag texts in the code page they fit

  bool IsPlain() const {
    return !trim && pad == 0 && textCase == TextCase::AsIs && replacements.empty() && !autoEncoding;
  }
};

inline constexpr int32_t kMaxPad = 9;

// "lower", "upper", "title"; "" for AsIs.
const char* TextCaseName(TextCase textCase);
// False for a name that is none of those.
bool TextCaseNamed(std::string_view name, TextCase& textCase);

}  // namespace quillory
