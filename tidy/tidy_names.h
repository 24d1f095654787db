#pragma once

#include <memory>
#include <string>

#include "core/new_name_maker.h"
#include "system/code_page_text.h"
#include "system/name_codec.h"
#include "tidy/tag_encoding.h"
#include "tidy/tidy_options.h"

namespace quillory {

// New names made with the tidy options around the format engine, which is left as it is:
// a copy of each record gets its texts in the engine's code page (auto), trimmed and in
// their case, the engine writes it (its numbers padded), and the replacements change the
// name it wrote. The preview then appends the suffix, checks the length and replaces the
// characters that file names cannot hold, after every option.
class TidyNames : public NewNameMaker {
 public:
  // `engineCodePage`: the code page of the engine's text, as the platform names it.
  // False when a code page the options need is not known here.
  bool Open(const TidyOptions& options, const std::string& engineCodePage, NameCodec& codec);

  FormatResult MakeNewName(const SpcTag& entry, char* out, const char* format,
                           int32_t room) const override;

  // The code page each file's texts are read in (auto only).
  TagEncoding EncodingOf(const SpcTag& entry) const { return encodings_.Choose(entry); }
  CodePageText& CodePageOf(TagEncoding encoding) const { return encodings_.CodePageOf(encoding); }
  // `entry`'s texts as the names read them: in the engine's code page, trimmed and cased.
  void TidyTexts(SpcTag& copy) const;

 private:
  TidyOptions options_;
  NameCodec* codec_ = nullptr;
  std::unique_ptr<CodePageText> engine_;
  TagEncodings encodings_;
};

}  // namespace quillory
