// The clash check of a preview of 10,000 files: a key for every new name, one lstat for each,
// and the folder's identity once per folder. The new names are free, as most are.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench_collection.h"
#include "batch/clashes.h"
#include "system/platform.h"

namespace {
using namespace quillory;

constexpr std::size_t kRows = 10000;

void BM_MarkClashes10k(benchmark::State& state) {
  const auto& paths = BenchCollection();
  if (paths.size() < kRows) {
    state.SkipWithError("QUILLORY_BENCH_COLLECTION names no collection of 10,000 files");
    return;
  }
  std::vector<Row> rows(kRows);
  for (std::size_t i = 0; i < kRows; ++i) {
    rows[i].named = true;
    rows[i].file = paths[i];
    rows[i].newFile = paths[i].substr(0, paths[i].size() - 4) + " renamed.spc";
  }
  const ClashRules rules{NamesIgnoreCase(), IsTakenByAnotherFile, FolderIdentity};
  for (auto _ : state) benchmark::DoNotOptimize(MarkClashes(rows, rules));
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MarkClashes10k)->Unit(benchmark::kMillisecond);

}  // namespace
