#include "ui/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Items a thread takes at a time: the shared count is seldom touched, and the threads
// still end close together.
constexpr std::size_t kMaxTake = 64;
constexpr std::size_t kTakesAThread = 8;

}  // namespace

void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work) {
  std::size_t threads = std::min(static_cast<std::size_t>(std::max(workers, 1)), count);
  if (threads <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  const std::size_t take = std::clamp(count / (threads * kTakesAThread), std::size_t(1), kMaxTake);
  std::atomic<std::size_t> next{0};
  std::mutex failure;
  std::exception_ptr thrown;
  auto run = [&] {
    try {
      for (;;) {
        std::size_t begin = next.fetch_add(take);
        if (begin >= count) return;
        std::size_t end = std::min(count, begin + take);
        for (std::size_t i = begin; i < end; ++i) work(i);
      }
    } catch (...) {
      next.store(count);
      std::lock_guard<std::mutex> lock(failure);
      if (!thrown) thrown = std::current_exception();
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(threads - 1);
  for (std::size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(run);
    } catch (const std::exception&) {
      break;  // no thread to be had: the threads there are will do
    }
  }
  run();
  for (std::thread& helper : helpers) helper.join();
  if (thrown) std::rethrow_exception(thrown);
}
