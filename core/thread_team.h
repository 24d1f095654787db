#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace quillory {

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
  // The same, `work(i, thread)` told which of the team's threads runs it (0, the caller's,
  // to Size() - 1), so that a thread may use what is its own.
  void RunNumbered(std::size_t count, const std::function<void(std::size_t, std::size_t)>& work);
  std::size_t Size() const { return threads_.size() + 1; }

 private:
  void Serve(std::size_t thread);
  void Take(std::size_t thread);

  std::mutex mutex_;
  std::condition_variable started_;
  std::condition_variable finished_;
  const std::function<void(std::size_t, std::size_t)>* work_ = nullptr;
  std::size_t count_ = 0;
  std::size_t take_ = 1;
  std::atomic<std::size_t> next_{0};  // the next item; set under mutex_ before a round
  std::uint64_t round_ = 0;    // raised for every batch
  std::size_t busy_ = 0;       // threads not yet done with this round
  bool stopping_ = false;
  std::exception_ptr thrown_;
  std::vector<std::thread> threads_;
};

// The process's team, lent to one holder at a time: a command runs several steps on
// threads one after another, and each would otherwise start and end threads of its own. It
// is made anew where another size is asked (at most `workers` threads, and no more than
// `items`); where it is lent already (on another thread, or in a step inside a step), the
// holder gets a team of its own.
class SharedTeam {
 public:
  explicit SharedTeam(int workers, std::size_t items = SIZE_MAX);
  SharedTeam(const SharedTeam&) = delete;
  SharedTeam& operator=(const SharedTeam&) = delete;
  ThreadTeam& operator*() { return *team_; }
  ThreadTeam* operator->() { return team_; }

 private:
  std::unique_lock<std::mutex> lent_;
  std::optional<ThreadTeam> own_;
  ThreadTeam* team_ = nullptr;
};

// The same for one batch, on the shared team.
void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work);

}  // namespace quillory
