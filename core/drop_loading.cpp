#include "core/drop_loading.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "core/file_entry.h"
#include "core/thread_codecs.h"

namespace quillory {

namespace {

// Names read ahead of the loads at most, so that a large drop never holds all its names
// twice; handed to the workers a few at a time.
constexpr int kReadAhead = 4096;
constexpr int kHandOver = 64;
// Items a worker takes at a time: a run of neighbours, mostly of one folder, which its
// opener then opens relative to that folder.
constexpr int kTake = 16;
constexpr auto kProgressEvery = std::chrono::milliseconds(50);

struct DroppedName {
  std::string fileSystem;
  std::string engine;  // empty until converted
  bool exact = true;
};

// What a worker has of its own.
struct Worker {
  EntryMemory memory;
  FileOpener opener;
  NameCodec* codec = nullptr;  // null: the caller's thread converts its names
  std::string engine;          // the name being loaded, converted
  std::size_t number = 0;      // its place among the workers
};

// The drop's names are read in the sequential load's order, its last file first; item k
// is file count - 1 - k. The caller's thread reads the names (unless the drop may be read
// from any thread: then each worker reads its own) and reports progress; the workers take
// runs of items in turn, each converting its names and loading its entries.
class ParallelLoad {
 public:
  ParallelLoad(Drop& drop, NameCodec& codec, const LoadOptions& options, int count)
      : drop_(drop), codec_(codec), progress_(options.progress), loaded_(options.loaded), count_(count),
        entries_(count, nullptr) {}

  // False when not one worker thread could be started; nothing has been read then. The
  // workers' memories are adopted by `memory`.
  bool Run(int workers, std::vector<SpcTag*>& entries, EntryMemory& memory);

 private:
  void Work(Worker* worker);
  void ReadNames(bool convert);
  void Publish(int ready);
  void AwaitDone(int atLeast);
  void Report();
  int FileOf(int item) const { return count_ - 1 - item; }

  Drop& drop_;
  NameCodec& codec_;
  LoadProgress* progress_;
  EntryLoaded* loaded_;
  const int count_;
  bool namesOnWorkers_ = false;     // the workers read the names from the drop themselves
  std::vector<DroppedName> names_;  // else item k's name, read by the caller's thread and moved out by its worker
  std::vector<SpcTag*> entries_;    // by file index, each written by one worker

  std::atomic<int> next_{0};   // the next item a worker takes
  std::atomic<int> ready_{0};  // items whose names are written; changed under mutex_
  std::atomic<int> done_{0};   // items loaded
  std::atomic<int> awaited_{INT_MAX};  // the count the caller waits for, while it waits
  int workersWaiting_ = 0;  // under mutex_
  std::mutex mutex_;
  std::condition_variable namesReady_;
  std::condition_variable loadsDone_;
};

bool ParallelLoad::Run(int workers, std::vector<SpcTag*>& entries, EntryMemory& memory) {
  std::vector<Worker> own(workers);
  ThreadCodecs codecs(codec_, own.size());
  for (std::size_t i = 0; i < own.size(); ++i) own[i].number = i;
  for (std::size_t i = 0; i < own.size() && !codecs.Empty(); ++i) own[i].codec = &codecs.For(i);
  namesOnWorkers_ = drop_.NamesOnAnyThread() && !codecs.Empty();
  if (!namesOnWorkers_) names_.resize(count_);
  std::vector<std::thread> threads;
  threads.reserve(workers);
  for (int i = 0; i < workers; ++i) {
    try {
      threads.emplace_back(&ParallelLoad::Work, this, &own[i]);
    } catch (const std::system_error&) {
      break;  // the threads there are will do
    }
  }
  if (threads.empty()) return false;
  if (namesOnWorkers_) {
    Publish(count_);
  } else {
    ReadNames(codecs.Empty());
  }
  AwaitDone(count_);
  for (std::thread& thread : threads) thread.join();
  for (Worker& worker : own) memory.Adopt(std::move(worker.memory));
  entries = std::move(entries_);
  return true;
}

// The entry just loaded, told to whoever is to hear of it.
void TellLoaded(EntryLoaded* loaded, SpcTag* entry, std::size_t worker) {
  if (loaded != nullptr && entry != nullptr) loaded->Loaded(*entry, worker);
}

void ParallelLoad::Work(Worker* worker) {
  for (;;) {
    int first = next_.fetch_add(kTake);
    if (first >= count_) return;
    int end = std::min(count_, first + kTake);
    if (ready_.load() < end) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++workersWaiting_;
      namesReady_.wait(lock, [&] { return ready_.load() >= end; });
      --workersWaiting_;
    }
    for (int item = first; item < end; ++item) {
      if (namesOnWorkers_) {
        std::string name = drop_.NameAt(FileOf(item));
        worker->engine = worker->codec->ToEngine(name);
        entries_[FileOf(item)] =
            NewLoadedEntry(worker->memory, worker->opener, name, worker->engine, drop_.IsNameExact(FileOf(item)));
        TellLoaded(loaded_, entries_[FileOf(item)], worker->number);
        continue;
      }
      DroppedName name = std::move(names_[item]);
      if (worker->codec != nullptr) worker->engine = worker->codec->ToEngine(name.fileSystem);
      const std::string& engine = worker->codec != nullptr ? worker->engine : name.engine;
      entries_[FileOf(item)] = NewLoadedEntry(worker->memory, worker->opener, name.fileSystem, engine, name.exact);
      TellLoaded(loaded_, entries_[FileOf(item)], worker->number);
    }
    int done = done_.fetch_add(end - first) + (end - first);
    // Both sides are sequentially consistent: a caller that starts waiting after this
    // load of its mark sees the count already raised.
    if (done >= awaited_.load()) {
      { std::lock_guard<std::mutex> lock(mutex_); }
      loadsDone_.notify_one();
    }
  }
}

void ParallelLoad::ReadNames(bool convert) {
  for (int item = 0; item < count_; ++item) {
    // Once the names run a whole window ahead, the caller waits until half of it is
    // loaded: it then reads names in long runs, and is woken seldom.
    if (item - kReadAhead >= done_.load()) {
      Publish(item);
      AwaitDone(item - kReadAhead / 2);
    }
    DroppedName& name = names_[item];
    name.fileSystem = drop_.NameAt(FileOf(item));
    name.exact = drop_.IsNameExact(FileOf(item));
    if (convert) name.engine = codec_.ToEngine(name.fileSystem);
    if ((item + 1) % kHandOver == 0) {
      Publish(item + 1);
      Report();
    }
  }
  Publish(count_);
}

// Wakes the workers only when one waits: most of the time they are busy loading.
void ParallelLoad::Publish(int ready) {
  if (ready_.load() == ready) return;
  bool waiting;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready_.store(ready);
    waiting = workersWaiting_ > 0;
  }
  if (waiting) namesReady_.notify_all();
}

void ParallelLoad::AwaitDone(int atLeast) {
  std::unique_lock<std::mutex> lock(mutex_);
  awaited_.store(atLeast);
  while (!loadsDone_.wait_for(lock, kProgressEvery, [&] { return done_.load() >= atLeast; })) {
    lock.unlock();
    Report();
    lock.lock();
  }
  awaited_.store(INT_MAX);
}

void ParallelLoad::Report() {
  if (progress_ != nullptr) progress_->FilesRead(done_.load(), count_);
}

// As the dialog always loaded: each name read just before its file, last to first.
std::vector<SpcTag*> LoadOneAfterAnother(Drop& drop, NameCodec& codec, const LoadOptions& options,
                                         int count, EntryMemory& memory) {
  LoadProgress* progress = options.progress;
  std::vector<SpcTag*> entries(count, nullptr);
  FileOpener opener;
  for (int i = count - 1; i >= 0; --i) {
    if (progress != nullptr) progress->FilesRead(count - 1 - i, count);
    std::string name = drop.NameAt(i);
    entries[i] = NewLoadedEntry(memory, opener, name, codec.ToEngine(name), drop.IsNameExact(i));
    TellLoaded(options.loaded, entries[i], 0);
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
  if (workers == 1) return LoadOneAfterAnother(drop, codec, options, count, memory);
  std::vector<SpcTag*> entries;
  ParallelLoad load(drop, codec, options, count);
  if (load.Run(workers, entries, memory)) return entries;
  return LoadOneAfterAnother(drop, codec, options, count, memory);
}

}  // namespace quillory
