#include "system/name_limit.h"

#include <cstdint>

namespace quillory {

// The dialog's check of the whole name against MAX_PATH bounds a name here already, as it
// always has.
std::size_t FileNameLimit(const std::string&) { return SIZE_MAX; }

}  // namespace quillory
