#include "ui/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Items taken at a time: the shared count is seldom touched, and the threads still end
// close together.
constexpr std::size_t kBatch = 64;

}  // namespace

void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work) {
  std::size_t batches = (count + kBatch - 1) / kBatch;
  std::size_t threads = std::min(static_cast<std::size_t>(std::max(workers, 1)), batches);
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  auto run = [&] {
    for (;;) {
      std::size_t begin = next.fetch_add(kBatch);
      if (begin >= count) return;
      std::size_t end = std::min(count, begin + kBatch);
      for (std::size_t i = begin; i < end; ++i) work(i);
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(run);
    } catch (const std::system_error&) {
      break;  // the threads there are will do
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
}
