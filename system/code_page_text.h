#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quillory {

// One code page's text as Unicode code points and back: what changes the case of a tag's
// text and chooses the code page of a file's tag. Safe to use from several threads at once.
class CodePageText {
 public:
  virtual ~CodePageText() = default;
  // `bytes` as code points; false when they are not wholly a text of the code page.
  virtual bool Decode(std::string_view bytes, std::u32string& points) = 0;
  // `points` in the code page; false when it cannot hold one of them exactly.
  virtual bool Encode(std::u32string_view points, std::string& bytes) = 0;
};

// Null for a code page not known here. Named as --encoding names them ("WINDOWS-1252",
// "SHIFT_JIS", "UTF-8"); the empty name is the one the engine's text is in by default.
std::unique_ptr<CodePageText> OpenCodePageText(const std::string& codePage);

// The letter case of one code point; one without that case comes back as it is.
char32_t UpperCaseOf(char32_t point);
char32_t LowerCaseOf(char32_t point);
// Letters and digits: what a word is made of, for title case.
bool IsLetterOrDigit(char32_t point);

}  // namespace quillory
