#pragma once

#include "tags/spc_tag.h"

namespace quillory {

// Takes the disc, track and track letter from the name in `tag.path`.
void ParseFileNameTrack(SpcTag& tag);

}  // namespace quillory
