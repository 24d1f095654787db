#pragma once

#include <vector>

namespace quillory {

// What a command-line run leaves to the process's end: the system takes the memory back
// at once, where freeing 100,000 rows string by string takes longer than the rest of the
// exit. Still reachable, so that a leak check does not count it.
inline std::vector<void*>& LeftToExit() {
  static auto* left = new std::vector<void*>;
  return *left;
}

template <typename T>
T* LeaveToExit(T* value) {
  LeftToExit().push_back(value);
  return value;
}

}  // namespace quillory
