#pragma once

#include "core/ports.h"

namespace quillory {

// A short English reason for a move's outcome, for reports of failed moves.
const char* MoveErrorText(MoveError error);

}  // namespace quillory
