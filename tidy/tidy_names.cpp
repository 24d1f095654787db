/*
 * Applies the options in two stages: the texts are tidied on a copy before FormatNewName runs, and
 * the replacements change the finished name after it. Open must succeed first, since `codec_` and
 * `engine_` are used without a null check.
 */
#include "tidy/tidy_names.h"

#include "tidy/blanks.h"
#include "tidy/replacements.h"
#include "tags/tag_texts.h"
#include "tidy/text_case.h"

namespace quillory {

bool TidyNames::Open(const TidyOptions& options, const std::string& engineCodePage, NameCodec& codec) {
  options_ = options;
  // Only the address is kept: the codec must outlive this object.
  codec_ = &codec;
  engine_ = OpenCodePageText(engineCodePage);
  if (!engine_) return false;
  return !options.autoEncoding || encodings_.Open(engineCodePage);
}

void TidyNames::TidyTexts(SpcTag& copy) const {
  // Decoding comes first because ChangeCase reads the bytes as the engine's code page.
  if (options_.autoEncoding) encodings_.Decode(copy, encodings_.Choose(copy));
  ForEachTagText(copy, [&](char* text, std::size_t size) {
    if (options_.trim) TrimBlanks(text);
    ChangeCase(text, size, options_.textCase, *engine_);
  });
}

FormatResult TidyNames::MakeNewName(const SpcTag& entry, char* out, const char* format,
                                    int32_t room) const {
  SpcTag texts = entry;
  TidyTexts(texts);
  // Presence is the record's own: a field of blanks alone is still there, and writes nothing.
  FormatResult result = FormatNewName(entry, out, format, room, {&texts, options_.pad});
  if (result == FormatOk && room > 0) ApplyReplacements(out, static_cast<std::size_t>(room), options_.replacements, *codec_);
  return result;
}

}  // namespace quillory
