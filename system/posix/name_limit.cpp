#include "system/name_limit.h"

#include <climits>
#include <unistd.h>

namespace quillory {

// The folder's own file system answers: most take 255 bytes, some fewer (an encrypted
// home folder's often 143).
std::size_t FileNameLimit(const std::string& folder) {
  long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

}  // namespace quillory
