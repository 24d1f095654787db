#pragma once

#include <string>

#include "tags/spc_tag.h"
#include "core/ports.h"

// One JSON line per record: its fields as TagFieldsOf gives them, then `encoding` (the code
// page its texts were read in) where each file's was chosen.
void AppendTagsJson(const SpcTag& tag, const char* encoding, std::string& out);

// A block per record: its full name, then one field a line, with the format's code of the
// field beside its name (and the encoding, as above); a blank line behind it. `width`: the
// terminal's columns, 0 for none.
void AppendTagsTable(const SpcTag& tag, NameCodec& codec, const char* encoding, std::size_t width,
                     std::string& out);
