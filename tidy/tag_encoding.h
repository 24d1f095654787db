#pragma once

#include <memory>
#include <string>

#include "system/code_page_text.h"
#include "tags/spc_tag.h"

namespace quillory {

// The code page a file's tag texts were found to be in.
enum class TagEncoding {
  Ascii,
  Utf8,
  ShiftJis,
  Windows1252,
  Unfit,  // no code page holds every byte: read as Windows-1252 all the same
};

// "ASCII", "UTF-8", "SHIFT_JIS", "WINDOWS-1252" (Unfit too).
const char* TagEncodingName(TagEncoding encoding);

// Chooses each file's code page from its tag's bytes and brings its texts into the engine's.
class TagEncodings {
 public:
  // False when one of the code pages is not known here.
  bool Open(const std::string& engineCodePage);

  // Over all the tag's texts: plain ASCII; else valid UTF-8 (which then holds other text);
  // else valid Shift_JIS that holds Japanese signs (HoldsJapaneseSigns) or bytes that
  // Windows-1252 leaves undefined; else Windows-1252, or Unfit where a byte is none of its
  // characters.
  TagEncoding Choose(const SpcTag& tag) const;

  // The texts of `tag` in the engine's code page, as `encoding` reads them; a character the
  // engine's code page cannot hold, and a byte that is no character, becomes '?'. What no
  // longer fits a field is left out, whole characters only.
  void Decode(SpcTag& tag, TagEncoding encoding) const;

  // The code page `encoding` reads a tag's bytes in (ASCII: UTF-8's).
  CodePageText& CodePageOf(TagEncoding encoding) const;

 private:
  std::unique_ptr<CodePageText> shiftJis_;
  std::unique_ptr<CodePageText> windows1252_;
  std::unique_ptr<CodePageText> utf8_;
  std::unique_ptr<CodePageText> engine_;
  bool engineIsUtf8_ = false;
};

}  // namespace quillory
