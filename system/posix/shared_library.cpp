/*
 * Resolves all symbols at load, keeping them out of later libraries' lookups; a failed load leaves
 * the handle null.
 */
#include "system/shared_library.h"

#include <dlfcn.h>

namespace quillory {

SharedLibrary::SharedLibrary(const char* fileName) : handle_(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)) {}

void* SharedLibrary::Function(const char* name) const {
  return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}

}  // namespace quillory
