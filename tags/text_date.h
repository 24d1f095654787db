#pragma once

#include "tags/spc_tag.h"

// Reads `tag.dateText` as month/day/year and stores the date when it parses and is valid;
// `dateText` keeps the text otherwise.
void ApplyTextDate(SpcTag& tag);
