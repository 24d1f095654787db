#include "core/drop_loading.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "core/file_entry.h"

namespace {

// Names read ahead of the loads at most, so that a large drop never holds all its names
// twice; handed to the workers a few at a time.
constexpr int kReadAhead = 4096;
constexpr int kHandOver = 32;
constexpr auto kProgressEvery = std::chrono::milliseconds(50);

struct DroppedName {
  std::string fileSystem;
  std::string engine;
  bool exact = true;
};

// The drop's names are read in the sequential load's order, its last file first; item k
// is file count - 1 - k. The caller's thread reads and converts the names and reports
// progress; the workers take items in turn, each loading its own entry.
class ParallelLoad {
 public:
  ParallelLoad(Drop& drop, NameCodec& codec, LoadProgress* progress, int count)
      : drop_(drop), codec_(codec), progress_(progress), count_(count), names_(count),
        entries_(count, nullptr) {}

  // False when not one worker thread could be started; nothing has been read then. The
  // workers' memories are adopted by `memory`.
  bool Run(int workers, std::vector<SpcTag*>& entries, EntryMemory& memory);

 private:
  void Work(EntryMemory* memory);
  void ReadNames();
  void Publish(int ready);
  void AwaitDone(int atLeast);
  void Report();
  int FileOf(int item) const { return count_ - 1 - item; }

  Drop& drop_;
  NameCodec& codec_;
  LoadProgress* progress_;
  const int count_;
  std::vector<DroppedName> names_;  // item k's name, moved out by its worker
  std::vector<SpcTag*> entries_;    // by file index, each written by one worker

  std::atomic<int> next_{0};   // the next item a worker takes
  std::atomic<int> ready_{0};  // items whose names are written; changed under mutex_
  std::atomic<int> done_{0};   // items loaded
  std::atomic<bool> callerWaiting_{false};
  std::mutex mutex_;
  std::condition_variable namesReady_;
  std::condition_variable loadsDone_;
};

bool ParallelLoad::Run(int workers, std::vector<SpcTag*>& entries, EntryMemory& memory) {
  std::vector<EntryMemory> memories(workers);
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (int i = 0; i < workers; ++i) {
    try {
      threads.emplace_back(&ParallelLoad::Work, this, &memories[i]);
    } catch (const std::system_error&) {
      break;  // the threads there are will do
    }
  }
  if (threads.empty()) return false;
  ReadNames();
  AwaitDone(count_);
  for (std::thread& thread : threads) thread.join();
  for (EntryMemory& own : memories) memory.Adopt(std::move(own));
  entries = std::move(entries_);
  return true;
}

void ParallelLoad::Work(EntryMemory* memory) {
  for (;;) {
    int item = next_.fetch_add(1);
    if (item >= count_) return;
    if (ready_.load() <= item) {
      std::unique_lock<std::mutex> lock(mutex_);
      namesReady_.wait(lock, [&] { return ready_.load() > item; });
    }
    DroppedName name = std::move(names_[item]);
    entries_[FileOf(item)] = NewLoadedEntry(*memory, name.fileSystem, name.engine, name.exact);
    done_.fetch_add(1);
    // Both sides are sequentially consistent: a caller that starts waiting after this
    // load of the flag sees the count already raised.
    if (callerWaiting_.load()) {
      { std::lock_guard<std::mutex> lock(mutex_); }
      loadsDone_.notify_one();
    }
  }
}

void ParallelLoad::ReadNames() {
  for (int item = 0; item < count_; ++item) {
    if (item - kReadAhead >= done_.load()) {
      Publish(item);
      AwaitDone(item - kReadAhead + 1);
    }
    std::string name = drop_.NameAt(FileOf(item));
    std::string engine = codec_.ToEngine(name);
    names_[item] = {std::move(name), std::move(engine), drop_.IsNameExact(FileOf(item))};
    if ((item + 1) % kHandOver == 0) {
      Publish(item + 1);
      Report();
    }
  }
  Publish(count_);
}

void ParallelLoad::Publish(int ready) {
  if (ready_.load() == ready) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.store(ready);
  }
  namesReady_.notify_all();
}

void ParallelLoad::AwaitDone(int atLeast) {
  std::unique_lock<std::mutex> lock(mutex_);
  callerWaiting_.store(true);
  while (!loadsDone_.wait_for(lock, kProgressEvery, [&] { return done_.load() >= atLeast; })) {
    lock.unlock();
    Report();
    lock.lock();
  }
  callerWaiting_.store(false);
}

void ParallelLoad::Report() {
  if (progress_ != nullptr) progress_->FilesRead(done_.load(), count_);
}

// As the dialog always loaded: each name read just before its file, last to first.
std::vector<SpcTag*> LoadOneAfterAnother(Drop& drop, NameCodec& codec, LoadProgress* progress,
                                         int count, EntryMemory& memory) {
  std::vector<SpcTag*> entries(count, nullptr);
  for (int i = count - 1; i >= 0; --i) {
    if (progress != nullptr) progress->FilesRead(count - 1 - i, count);
    std::string name = drop.NameAt(i);
    entries[i] = NewLoadedEntry(memory, name, codec.ToEngine(name), drop.IsNameExact(i));
  }
  return entries;
}

}  // namespace

int DefaultLoadWorkers() {
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, kMaxLoadWorkers);
}

std::vector<SpcTag*> LoadDropEntries(Drop& drop, NameCodec& codec, const LoadOptions& options,
                                     EntryMemory& memory) {
  int count = std::max(drop.Count(), 0);
  int workers = std::clamp(options.workers, 1, std::min(kMaxLoadWorkers, std::max(count, 1)));
  if (workers == 1) return LoadOneAfterAnother(drop, codec, options.progress, count, memory);
  std::vector<SpcTag*> entries;
  ParallelLoad load(drop, codec, options.progress, count);
  if (load.Run(workers, entries, memory)) return entries;
  return LoadOneAfterAnother(drop, codec, options.progress, count, memory);
}
