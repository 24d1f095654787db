// The floor's reads for one file, in-process: the figure to hold BM_LoadSpcTag against.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench_collection.h"
#include "floor_load.h"

namespace {

void BM_FloorLoad(benchmark::State& state) {
  const auto& paths = BenchCollection();
  if (paths.empty()) {
    state.SkipWithError("QUILLORY_BENCH_COLLECTION names no collection");
    return;
  }
  unsigned char* chunk = nullptr;
  std::size_t room = 0;
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloorLoad(paths[next].c_str(), &chunk, &room));
    if (++next == paths.size()) next = 0;
  }
  std::free(chunk);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloorLoad);

}  // namespace
