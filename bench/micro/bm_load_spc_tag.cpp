// One file's load, over the collection's mix of kinds, on a warm cache; and the two
// decoders alone on bytes in memory, to tell the decoding from the system calls.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_collection.h"
#include "tags/id666.h"
#include "tags/spc_file.h"
#include "tags/xid6.h"

namespace {
using namespace quillory;

// Each iteration loads the next path and wraps at the end: three paths run 0, 1, 2, 0. The figure
// is thus an average over the files, weighted evenly only when the iterations cover whole rounds.
void BM_LoadSpcTag(benchmark::State& state) {
  const auto& paths = BenchCollection();
  if (paths.empty()) {
    state.SkipWithError("QUILLORY_BENCH_COLLECTION names no collection");
    return;
  }
  static SpcTag tag;
  std::size_t next = 0;
  for (auto _ : state) {
    // Clears what the previous file left in the shared record; the reset is part of the measured
    // time.
    tag = SpcTag{};
    benchmark::DoNotOptimize(LoadSpcTag(tag, paths[next].c_str()));
    if (++next == paths.size()) next = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadSpcTag);

// The first sound file of the collection with an extended tag, read whole into memory.
struct SoundFile {
  std::vector<uint8_t> bytes;
  std::string path;
};

// The search runs once, on the first call, and both decoder benchmarks share its result. `bytes`
// stays empty when no file fits, which the callers must test.
const SoundFile& ExtendedSoundFile() {
  static const SoundFile file = [] {
    SoundFile found;
    for (const auto& path : BenchCollection()) {
      std::FILE* f = std::fopen(path.c_str(), "rb");
      if (f == nullptr) continue;
      std::vector<uint8_t> bytes(70000);
      // Shrinks the buffer to what was read, so the size test below sees the real length, capped
      // at 70000.
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
      // The size test must come first, as it keeps the comparison at 66048 inside the buffer. It
      // also leaves at least one byte after the 8-byte chunk header, which ends at 66056.
      if (bytes.size() > 66056 && std::memcmp(bytes.data(), "SNES-SPC700", 11) == 0 &&
          std::memcmp(bytes.data() + 66048, "xid6", 4) == 0) {
        found.bytes = std::move(bytes);
        found.path = path;
        break;
      }
    }
    return found;
  }();
  return file;
}

void BM_DecodeId666Header(benchmark::State& state) {
  const SoundFile& file = ExtendedSoundFile();
  if (file.bytes.empty()) {
    state.SkipWithError("no sound file with an extended tag in the collection");
    return;
  }
  static SpcTag tag;
  // The decoder is given no path argument, so the record must hold it beforehand.
  std::snprintf(tag.path, sizeof tag.path, "%s", file.path.c_str());
  for (auto _ : state) {
    DecodeId666Header(tag, file.bytes.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DecodeId666Header);

void BM_DecodeExtendedTag(benchmark::State& state) {
  const SoundFile& file = ExtendedSoundFile();
  if (file.bytes.empty()) {
    state.SkipWithError("no sound file with an extended tag in the collection");
    return;
  }
  static SpcTag tag;
  // Everything after the chunk header counts as tag data: 66156 bytes read give a length of 100.
  auto length = static_cast<int32_t>(file.bytes.size() - 66056);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeExtendedTag(tag, file.bytes.data() + 66056, length));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * length);
}
BENCHMARK(BM_DecodeExtendedTag);

}  // namespace
