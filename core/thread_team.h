#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Up to `workers` threads (the caller's among them) started once and given work batch after
// batch, so that small batches, which keep their buffers small, cost no new threads. No
// more threads than `items`, the most a batch will hold, are started.
class ThreadTeam {
 public:
  explicit ThreadTeam(int workers, std::size_t items = SIZE_MAX);
  ~ThreadTeam();
  ThreadTeam(const ThreadTeam&) = delete;
  ThreadTeam& operator=(const ThreadTeam&) = delete;

  // Calls `work(i)` once for every i below `count`, in no set order, and returns when all
  // are done; `work` must be safe to call from several threads at once. With no thread
  // started the caller does it all, in order. An exception from `work` (memory running out)
  // stops what is left and is thrown again here.
  void Run(std::size_t count, const std::function<void(std::size_t)>& work);

 private:
  void Serve();
  void Take();

  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(std::size_t)>* work_ = nullptr;
  std::size_t count_ = 0;
  std::size_t take_ = 1;
  std::size_t next_ = 0;       // the next item, under mutex_
  std::uint64_t round_ = 0;    // raised for every batch
  std::size_t busy_ = 0;       // threads not yet done with this round
  bool stopping_ = false;
  std::exception_ptr thrown_;
  std::vector<std::thread> threads_;
};

// The same for one batch, on threads of its own.
void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work);
