#pragma once

#include <string>
#include <string_view>

#include "system/code_page_text.h"
#include "tags/spc_tag.h"

namespace quillory {

// One file's record as `tags` shows it.
struct ShownTags {
  const SpcTag& tag;          // as read: the tag's own bytes
  std::string_view fileName;  // its full name as the file system holds it
  CodePageText& codePage;     // the code page its texts are read in
  const char* encoding;       // that code page's name
  bool withBytes = false;     // JSON: each text's bytes in hex beside
};

// One JSON line per record: its fields as TagFieldsOf gives them, each text decoded into
// UTF-8 (a byte that is no character U+FFFD), then `encoding`, then `bytes` when asked.
void AppendTagsJson(const ShownTags& shown, std::string& out);

// A block per record: its full name, then one field a line, with the format's code of the
// field beside its name, and the encoding; a blank line behind it. `width`: the terminal's
// columns, 0 for none.
void AppendTagsTable(const ShownTags& shown, std::size_t width, std::string& out);

}  // namespace quillory
