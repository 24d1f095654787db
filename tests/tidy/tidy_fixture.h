/*
 * Shared set-up for the tests of tidied names. Small functions build a TidyOptions with one or two
 * settings changed, and Tidy joins a codec and a TidyNames for one code page and turns a tag and a
 * format into a name.
 */
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ports.h"
#include "system/posix/code_page_codec.h"
#include "tags/spc_tag.h"
#include "tag_fixture.h"
#include "tidy/tidy_names.h"

using namespace quillory;

inline TidyOptions Trimmed() {
  TidyOptions options;
  options.trim = true;
  return options;
}

inline TidyOptions Cased(TextCase textCase, bool trim = false) {
  TidyOptions options;
  options.trim = trim;
  options.textCase = textCase;
  return options;
}

inline TidyOptions Padded(int32_t pad) {
  TidyOptions options;
  options.pad = pad;
  return options;
}

inline TidyOptions Replacing(std::vector<Replacement> replacements) {
  TidyOptions options;
  options.replacements = std::move(replacements);
  return options;
}

inline TidyOptions Automatic(TextCase textCase = TextCase::AsIs) {
  TidyOptions options;
  options.textCase = textCase;
  options.autoEncoding = true;
  return options;
}

struct Named {
  FormatResult result;
  std::string name;
};

// The engine's text is in `codePage`; the options are as given.
class Tidy {
 public:
  explicit Tidy(const TidyOptions& options, const char* codePage = "WINDOWS-1252")
      : codec_(OpenCodePageCodec(codePage)) {
    // Without a codec the && stops before names_ is opened. Check Opened() before Codec() or
    // Name().
    opened_ = codec_ && names_.Open(options, codePage, *codec_);
  }
  bool Opened() const { return opened_; }
  NameCodec& Codec() { return *codec_; }
  const TidyNames& Names() const { return names_; }

  Named Name(const SpcTag& tag, const char* format, int32_t room = 260) const {
    // Filled with a byte other than NUL, so that the end of the name must come from MakeNewName
    // and not from a zeroed buffer.
    std::string out(static_cast<size_t>(room) + 1, '\x7F');
    FormatResult result = names_.MakeNewName(tag, out.data(), format, room);
    return {result, std::string(out.c_str())};
  }

 private:
  // Declared before names_ and so destroyed after it, as names_ was opened with a reference to
  // this codec.
  std::unique_ptr<NameCodec> codec_;
  TidyNames names_;
  bool opened_ = false;
};
