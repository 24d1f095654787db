#pragma once

#include <string_view>

namespace quillory {

// Names in the order file managers show them: runs of digits by their value ("2" before
// "10"), letters without regard to their ASCII case; names equal so far by their bytes.
bool NaturalLess(std::string_view a, std::string_view b);

}  // namespace quillory
