// The preview of a drop of 10,000 loaded entries into an in-memory table, with the default
// and the long format; and the drop itself (free, load every file) for comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_collection.h"
#include "bench_formats.h"
#include "format/format_new_name.h"
#include "core/file_list.h"
#include "core/memory_ports.h"
#include "core/preview.h"

namespace {
using namespace quillory;

constexpr std::size_t kDropSize = 10000;

std::vector<std::string> DroppedNames() {
  const auto& paths = BenchCollection();
  // The smaller of the two sizes keeps the range inside the collection; a shorter result is what
  // the callers test for.
  return {paths.begin(), paths.begin() + std::min(paths.size(), kDropSize)};
}

// On false the benchmark is already marked as skipped and nothing was loaded. On true the entries
// stay in the global file list after the local drop and codec are gone, and the caller must free
// them.
bool LoadDrop(benchmark::State& state) {
  auto names = DroppedNames();
  if (names.size() < kDropSize) {
    state.SkipWithError("QUILLORY_BENCH_COLLECTION names no collection of 10,000 files");
    return false;
  }
  MemoryDrop drop(std::move(names));
  SameNameCodec codec;
  AddDroppedFiles(drop, codec);
  return true;
}

void Refresh(benchmark::State& state, const char* format) {
  // Loading happens before the timed loop, so only the refresh is measured. The table is kept
  // between iterations, so later passes start from one that has been filled.
  if (!LoadDrop(state)) return;
  MemoryFormatBox box;
  box.SetText(format);
  MemoryNameTable table;
  MemoryRenameButton button;
  SameNameCodec codec;
  for (auto _ : state) {
    RefreshPreview(box, table, button, codec);
    benchmark::DoNotOptimize(table.Count());
  }
  // Counts entries, not refreshes: 5 iterations report 50,000 items.
  state.SetItemsProcessed(state.iterations() * kDropSize);
  // Empties the global list so that the next benchmark in this process does not inherit it.
  FreeFileList();
}

void BM_RefreshPreview10k_Default(benchmark::State& state) { Refresh(state, kDefaultFormat); }
void BM_RefreshPreview10k_LongNested(benchmark::State& state) { Refresh(state, kLongFormat); }
BENCHMARK(BM_RefreshPreview10k_Default)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshPreview10k_LongNested)->Unit(benchmark::kMillisecond);

// The whole drop on a pool of state.range(0) threads (0: the machine's default).
void BM_AddDroppedFiles10k(benchmark::State& state) {
  auto names = DroppedNames();
  if (names.size() < kDropSize) {
    state.SkipWithError("QUILLORY_BENCH_COLLECTION names no collection of 10,000 files");
    return;
  }
  SameNameCodec codec;
  LoadOptions options;
  // An argument of 0 leaves `workers` at the default of LoadOptions.
  if (state.range(0) > 0) options.workers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // `names` is not moved from, as every iteration needs the full list again.
    MemoryDrop drop(names);
    AddDroppedFiles(drop, codec, options);
  }
  state.SetItemsProcessed(state.iterations() * kDropSize);
  FreeFileList();
}
BENCHMARK(BM_AddDroppedFiles10k)->ArgName("jobs")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
