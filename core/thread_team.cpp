#include "core/thread_team.h"

#include <algorithm>

namespace quillory {

namespace {

// Items a thread takes at a time: the shared count is seldom touched, and the threads
// still end close together.
constexpr std::size_t kMaxTake = 64;
constexpr std::size_t kTakesAThread = 8;

}  // namespace

ThreadTeam::ThreadTeam(int workers, std::size_t items) {
  // The caller counts as one: 8 workers and 3 items give 2 helpers, 0 workers give none.
  int helpers = static_cast<int>(std::min<std::size_t>(std::max(workers, 1), std::max<std::size_t>(items, 1))) - 1;
  threads_.reserve(helpers);
  for (int i = 0; i < helpers; ++i) {
    try {
      threads_.emplace_back(&ThreadTeam::Serve, this, threads_.size() + 1);
    } catch (const std::exception&) {
      break;  // no thread to be had: the threads there are will do
    }
  }
}

ThreadTeam::~ThreadTeam() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  started_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ThreadTeam::Run(std::size_t count, const std::function<void(std::size_t)>& work) {
  RunNumbered(count, [&work](std::size_t i, std::size_t) { work(i); });
}

void ThreadTeam::RunNumbered(std::size_t count,
                             const std::function<void(std::size_t, std::size_t)>& work) {
  if (threads_.empty() || count <= 1) {
    for (std::size_t i = 0; i < count; ++i) work(i, 0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    work_ = &work;
    count_ = count;
    take_ = std::clamp(count / ((threads_.size() + 1) * kTakesAThread), std::size_t(1), kMaxTake);
    next_.store(0, std::memory_order_relaxed);
    busy_ = threads_.size();
    thrown_ = nullptr;
    ++round_;
  }
  started_.notify_all();
  Take(0);
  std::exception_ptr thrown;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
    thrown = thrown_;
  }
  if (thrown) std::rethrow_exception(thrown);
}

void ThreadTeam::Serve(std::size_t thread) {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      started_.wait(lock, [&] { return stopping_ || round_ != seen; });
      if (stopping_) return;
      seen = round_;
    }
    Take(thread);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --busy_;
    }
    finished_.notify_one();
  }
}

// Items in turn until none is left, on whichever thread calls it.
void ThreadTeam::Take(std::size_t thread) {
  for (;;) {
    // Taken without the lock: every thread takes its items from one count.
    const std::size_t begin = next_.fetch_add(take_, std::memory_order_relaxed);
    if (begin >= count_) return;
    const std::size_t end = std::min(count_, begin + take_);
    try {
      for (std::size_t i = begin; i < end; ++i) (*work_)(i, thread);
    } catch (...) {
      next_.store(count_, std::memory_order_relaxed);
      std::lock_guard<std::mutex> lock(mutex_);
      if (!thrown_) thrown_ = std::current_exception();
      return;
    }
  }
}

namespace {

std::mutex g_sharedMutex;
ThreadTeam* g_shared = nullptr;  // kept to the process's end; its threads wait, asleep

}  // namespace

SharedTeam::SharedTeam(int workers, std::size_t items) : lent_(g_sharedMutex, std::try_to_lock) {
  std::size_t wanted = std::min<std::size_t>(std::max(workers, 1), std::max<std::size_t>(items, 1));
  // A team of one starts no thread, so the shared team is left as it is.
  if (!lent_.owns_lock() || wanted == 1) {
    team_ = &own_.emplace(workers, items);
    return;
  }
  if (g_shared == nullptr || g_shared->Size() != wanted) {
    delete g_shared;
    // Cleared first, so that a constructor that throws leaves no dangling pointer behind.
    g_shared = nullptr;
    g_shared = new ThreadTeam(workers, items);
  }
  team_ = g_shared;
}

void ParallelFor(std::size_t count, int workers, const std::function<void(std::size_t)>& work) {
  SharedTeam team(workers, count);
  team->Run(count, work);
}

}  // namespace quillory
