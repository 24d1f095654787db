/*
 * Finds the present keys that occur more than once. A counting pass sizes the buckets, a second
 * deals each key out with its index, and equal keys, sharing their top bits, then meet as a run
 * within one sorted bucket.
 */
#include "batch/keys_met.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "core/thread_team.h"

namespace quillory {

std::vector<char> KeysMet(const std::vector<uint64_t>& keys, const std::vector<char>& present, int workers) {
  constexpr int kBucketBits = 6;
  constexpr size_t kBuckets = size_t(1) << kBucketBits;
  auto bucketOf = [](uint64_t key) { return static_cast<size_t>(key >> (64 - kBucketBits)); };
  std::vector<size_t> starts(kBuckets + 1, 0);
  for (size_t k = 0; k < keys.size(); ++k) {
    // Counted one slot up, so the running sum turns counts 2, 0, 3 into starts 0, 2, 2, 5.
    if (present[k]) ++starts[bucketOf(keys[k]) + 1];
  }
  for (size_t b = 0; b < kBuckets; ++b) starts[b + 1] += starts[b];
  std::vector<std::pair<uint64_t, size_t>> spread(starts[kBuckets]);
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (size_t k = 0; k < keys.size(); ++k) {
    if (present[k]) spread[next[bucketOf(keys[k])]++] = {keys[k], k};
  }
  // Each index lies in one bucket, so threads write separate chars; a vector<bool> would pack them
  // into shared words.
  std::vector<char> met(keys.size(), 0);
  ParallelFor(kBuckets, workers, [&](size_t b) {
    auto first = spread.begin() + static_cast<std::ptrdiff_t>(starts[b]);
    auto last = spread.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]);
    std::sort(first, last);
    for (auto run = first; run != last;) {
      auto end = std::find_if(run, last, [&](const auto& item) { return item.first != run->first; });
      if (end - run > 1) {
        for (auto item = run; item != end; ++item) met[item->second] = 1;
      }
      run = end;
    }
  });
  return met;
}

}  // namespace quillory
