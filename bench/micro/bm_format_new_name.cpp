// One expansion of a rename format against a loaded record: the dialog's default format
// and a long one that nests sections and uses width modifiers.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench_formats.h"
#include "format/format_new_name.h"

namespace {
using namespace quillory;


// A record as a text header with an extended tag leaves it.
SpcTag ExtendedRecord() {
  SpcTag tag{};
  tag.source = SourceSpcExtended;
  std::strcpy(tag.song, "Castle Theme of the Crystal Forest and a bit more");
  std::strcpy(tag.game, "Silent Legend II: Azure Kingdom");
  std::strcpy(tag.artist, "Aiko Arakawa, Kenji Matsuo");
  std::strcpy(tag.dumper, "pixelfox");
  std::strcpy(tag.ostTitle, "Silent Legend II Original Soundtrack");
  std::strcpy(tag.path, "/music/spc/00012 Silent Legend II/slii-1-05a.spc");
  tag.ostDisc = 1;
  tag.ostTrack = 5 << 8 | 'a';
  tag.fileDisc = 1;
  tag.fileTrackNumber = 5;
  tag.fileTrackLetter = 'a';
  tag.dateYear = 2007;
  tag.dateMonth = 10;
  tag.dateDay = 18;
  tag.emulator = 2;
  tag.introLength = 180 * kTicksPerSecond;
  tag.loopCount = 1;
  return tag;
}

// The same file with a header tag alone: the sections fall back to the file-name numbers.
SpcTag HeaderRecord() {
  SpcTag tag = ExtendedRecord();
  tag.source = SourceSpc;
  tag.ostTitle[0] = '\0';
  tag.ostDisc = 0;
  tag.ostTrack = 0;
  return tag;
}

void Expand(benchmark::State& state, const SpcTag& tag, const char* format) {
  char out[264];
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatNewName(tag, out, format, 260));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FormatNewName_Default(benchmark::State& state) { Expand(state, ExtendedRecord(), kDefaultFormat); }
void BM_FormatNewName_DefaultHeaderOnly(benchmark::State& state) {
  Expand(state, HeaderRecord(), kDefaultFormat);
}
void BM_FormatNewName_LongNested(benchmark::State& state) { Expand(state, ExtendedRecord(), kLongFormat); }
void BM_FormatNewName_LongNestedHeaderOnly(benchmark::State& state) {
  Expand(state, HeaderRecord(), kLongFormat);
}
BENCHMARK(BM_FormatNewName_Default);
BENCHMARK(BM_FormatNewName_DefaultHeaderOnly);
BENCHMARK(BM_FormatNewName_LongNested);
BENCHMARK(BM_FormatNewName_LongNestedHeaderOnly);

}  // namespace
