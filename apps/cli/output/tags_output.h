#pragma once

#include <string>

#include "tags/spc_tag.h"
#include "core/ports.h"

// One JSON line per record: its fields as TagFieldsOf gives them.
void AppendTagsJson(const SpcTag& tag, std::string& out);

// A block per record: its full name, then one field a line; a blank line behind it.
void AppendTagsTable(const SpcTag& tag, NameCodec& codec, std::string& out);
