/*
 * Turns letter cases into names and back; the lookup compares against TextCaseName, so each
 * spelling is written once.
 */
#include "tidy/tidy_options.h"

namespace quillory {

const char* TextCaseName(TextCase textCase) {
  switch (textCase) {
    case TextCase::Lower: return "lower";
    case TextCase::Upper: return "upper";
    case TextCase::Title: return "title";
    default: return "";
  }
}

bool TextCaseNamed(std::string_view name, TextCase& textCase) {
  // AsIs is not tried, so an empty name gives false and leaves `textCase` unchanged.
  for (TextCase each : {TextCase::Lower, TextCase::Upper, TextCase::Title}) {
    if (name == TextCaseName(each)) {
      textCase = each;
      return true;
    }
  }
  return false;
}

}  // namespace quillory
