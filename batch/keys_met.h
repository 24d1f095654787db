#pragma once

#include <cstdint>
#include <vector>

namespace quillory {

// For each of `keys` (those `present` only), whether another present key equals it. The
// keys are dealt into buckets by their top bits and each bucket is sorted on a thread of its
// own: one sort of a drop's keys took longer than the rest of its check.
std::vector<char> KeysMet(const std::vector<uint64_t>& keys, const std::vector<char>& present, int workers);

}  // namespace quillory
