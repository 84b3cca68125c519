// Placing library symbols against copying their elements: a symbol of 50
// lines placed 10,000 times, turned and at points of its own each time, as
// the insertion's kernel back-end places it (one placed symbol referring to
// the one definition), and the same 50 lines copied 10,000 times by the
// copy command's back-end. The goal is placing in at most 1.2 times the
// copying's time; the counter "ratio" of BM_PlaceAgainstCopy is placing's
// processor time over copying's in one process.
#include <benchmark/benchmark.h>
#include <algorithm>

#include <cmath>
#include <cstdint>
#include <string>

#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "graphics/ScreenStartup.h"
#include "kernel/copy_move.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoBibSym.h"
#include "model/AoLine.h"
#include "model/Biblist.h"
#include "model/library/LibraryBackEnds.h"
#include "store/KernelText.h"
#include "store/PktMem.h"

namespace {

constexpr int kElements = 50;
constexpr int kPlacements = 10000;

// Fresh stores and an empty drawing.
void EmptyDrawing() {
  tirk::bench::RestartBenchStores(64u << 20, 2048u << 20);
  static const bool kinds = [] {
    InitScreenKinds();
    return true;
  }();
  (void)kinds;
  Biblist::Clear();
  SETOBJLIS(0);
}

// 50 lines of a fan, as a list (in the drawing when asked).
int32_t Lines(bool inDrawing) {
  int32_t list = 0;
  for (int i = 0; i < kElements; ++i) {
    const double a = i * 0.1;
    int32_t obj = 0;
    const int32_t points[2] = {PktMemNew(0, 0, 0), PktMemNew(std::cos(a), std::sin(a), 0)};
    PUTLIN(obj, 1, 1, points);
    if (inDrawing) ADDOBJ(obj);
    list = LISPUSH(list, obj);
  }
  return list;
}

// The symbol of the 50 lines with its frame and reference point.
int32_t Definition() {
  Ao::BibSym symbol;
  MemPutWString(symbol.name, u"BENCH");
  MemPutWString(symbol.description, u"FAECHER");
  symbol.lower = PktMemNew(-1, -1, 0);
  symbol.upper = PktMemNew(1, 1, 1);
  symbol.base = PktMemNew(0, 0, 0);
  symbol.members = Lines(false);
  return symbol.Insert();
}

double Angle(int i) { return (i % 36) * 0.1745329251994329577; }

int64_t PlaceSymbols() {
  EmptyDrawing();
  const int32_t definition = Definition();
  int64_t placed = 0;
  for (int i = 0; i < kPlacements; ++i) {
    int32_t obj = 0;
    BIBLEINF((i % 100) * 3.0, (i / 100) * 3.0, definition, 1.0, 1.0, Angle(i), 0, obj);
    placed += obj > 0;
  }
  return placed;
}

// The 50 lines copied `count` times; each copy of the first lines, or,
// `newest`, of the copy made just before (the drawing's last elements).
int64_t CopyElements(int count = kPlacements, bool newest = false) {
  EmptyDrawing();
  int32_t list = Lines(true);
  int64_t copied = 0;
  for (int i = 0; i < count; ++i) {
    int32_t copies = 0, error = 0;
    double bx = 0, by = 0;
    KOPIEREN(list, copies, bx, by, (i % 100) * 3.0 + 0.5, (i / 100) * 3.0 + 0.5, Angle(i), 1.0, 1.0, 0, error);
    copied += LENLIS(copies);
    if (newest && copies > 0) list = KOPLIS(copies);
  }
  return copied;
}

void BM_PlaceSymbols(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PlaceSymbols());
  state.counters["placements"] = kPlacements;
}
BENCHMARK(BM_PlaceSymbols)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyElements(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CopyElements());
  state.counters["copies"] = kPlacements;
}
BENCHMARK(BM_CopyElements)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each side timed by processor time in turns, five rounds, each side first
// in every other round and run once untimed before it is timed (the memory
// it needs at hand again: a single run after the other side counted page
// faults against one side only and moved the ratio by ten times); the
// middle ratio of the rounds (the copying's drawing grows to half a million
// lines: one timed run a side is long enough).
void BM_PlaceAgainstCopy(benchmark::State& state) {
  double ratio = 0;
  for (auto _ : state) ratio = tirk::bench::RatioInTurns([] { return PlaceSymbols(); }, [] { return CopyElements(); }, 5, 0.0);
  state.counters["ratio"] = ratio;
}
BENCHMARK(BM_PlaceAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

// The copying's growth: 1,250 to 10,000 copies, of the first lines and of
// the newest copy; the counter "growth" is the exponent of the processor time
// over the last doubling (1 is linear). Each size is run three times and its
// shortest time counts: on a busy machine a single run now and then takes
// twice as long at one size and not at the next, which says nothing of how
// the copying grows.
void BM_CopyGrowth(benchmark::State& state) {
  const bool newest = state.range(0) != 0;
  double growth = 0;
  for (auto _ : state) {
    double previous = 0;
    for (int count = 1250; count <= 10000; count *= 2) {
      double t = 0;
      for (int run = 0; run < 3; ++run) {
        const double t0 = tirk::bench::ThreadSeconds();
        benchmark::DoNotOptimize(CopyElements(count, newest));
        const double s = tirk::bench::ThreadSeconds() - t0;
        t = run == 0 ? s : std::min(t, s);
      }
      state.counters["s_" + std::to_string(count)] = t;
      if (previous > 0) growth = std::log2(t / previous);
      previous = t;
    }
  }
  state.counters["growth"] = growth;
}
BENCHMARK(BM_CopyGrowth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
