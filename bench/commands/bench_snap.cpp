// Snapping the cross-hair in a drawing of walls with an opening each (eight
// edges per wall) and short lines: the nearest object (F5: snap visitor with
// the plain filter over the whole model) and the nearest stored point (F3).
// The argument is the share of the full drawing in percent (100: 10,000
// walls and 50,000 lines, the goal being under 5 ms per snap); the
// complexity fit reports how the time grows with the drawing's size.
//
// A snap passes over the objects whose plan box misses its search box; the
// boxes are measured on the first snap, and on the first snap after a change
// only those of the changed objects again. The steady benchmarks time the
// snaps of an unchanged drawing (the boxes exist: one warm-up snap before
// the timing, and the counter "builds" shows that no timed snap measured
// them all again); the first snap after a change (the goal being under
// 2 ms in the full drawing) is timed with one point of a wall written
// before every snap (AfterChange) and with a new wall drawn where the snap
// then looks (AfterNewWall), the counter "measured" giving the boxes
// measured per snap. AfterWholeChange marks a whole store changed (as a
// file read or a reset does) before every snap, so each snap measures every
// box anew and notes what each object reads.
#include <benchmark/benchmark.h>

#include "bench/common/BenchStores.h"
#include "bench/common/BenchWallDrawing.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/PlanBoxIndex.h"
#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "kernel/views.h"
#include "store/PktMem.h"
#include "store/StoreChanges.h"

#include <cmath>

namespace {

// The drawing at the given share: walls on a square grid, lines by count.
int32_t Drawing(int64_t percent) {
  tirk::bench::RestartBenchStores(64u << 20, 512u << 20);
  InitScreenKinds();
  SETFENSTER(0, 0, 1000, 1000);
  const int grid = static_cast<int>(std::lround(100.0 * std::sqrt(static_cast<double>(percent) / 100.0)));
  const int32_t model = tirk::bench::BenchWallDrawing(grid, static_cast<int>(500 * percent));
  SETOBJLIS(model);
  return grid * grid + static_cast<int>(500 * percent);
}

// Search points spread over the drawing, so that every snap ends elsewhere.
Punkt3D SearchPoint(int64_t i) {
  return Punkt3D(static_cast<double>((i * 53) % 1000) + 0.4, static_cast<double>((i * 29) % 1000) + 0.7, 0.0);
}

void SnapObject(int64_t i) {
  VisitorSnap visitor;
  VisFilter1::Normal filter(&visitor);
  RunVisitorFiltered(visitor, &filter, SearchPoint(i), ActiveWindowBox());
  benchmark::DoNotOptimize(visitor.snapInfo.snapped);
}

void SnapPoint(int64_t i) {
  Punkt3D out;
  benchmark::DoNotOptimize(SnapPointAt(SearchPoint(i), out, 0));
}

enum class Change { kNone, kPoint, kNewWall, kWhole };

// Times the snap over the drawing at the share, with a change before every
// snap: a point of the first wall written (to where it is), or a new wall
// drawn at the search point and put at the head of the model list.
void RunSnaps(benchmark::State& state, void (*snap)(int64_t), Change change) {
  const int elements = Drawing(state.range(0));
  snap(0);
  const uint64_t builds = PlanBoxIndex::Builds();
  const uint64_t measured = PlanBoxIndex::Measured();
  int64_t i = 0;
  for (auto _ : state) {
    if (change == Change::kPoint) {
      Punkt3D p;
      PktMemGetPunkt(1, p);
      PktMemSet(1, p.x, p.y, p.z);
    } else if (change == Change::kWhole) {
      tirk::store::NoteStoreChange();
    } else if (change == Change::kNewWall) {
      const Punkt3D at = SearchPoint(i);
      SETOBJLIS(LISPUSH(GETOBJLIS(), tirk::bench::BenchWall(at.x, at.y)));
    }
    snap(i++);
  }
  state.counters["builds"] = static_cast<double>(PlanBoxIndex::Builds() - builds);
  state.counters["measured"] = benchmark::Counter(static_cast<double>(PlanBoxIndex::Measured() - measured),
                                                  benchmark::Counter::kAvgIterations);
  state.SetComplexityN(elements);
  state.SetItemsProcessed(state.iterations() * elements);
}

void BM_SnapObject(benchmark::State& state) { RunSnaps(state, SnapObject, Change::kNone); }
BENCHMARK(BM_SnapObject)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SnapPoint(benchmark::State& state) { RunSnaps(state, SnapPoint, Change::kNone); }
BENCHMARK(BM_SnapPoint)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SnapObjectAfterChange(benchmark::State& state) { RunSnaps(state, SnapObject, Change::kPoint); }
BENCHMARK(BM_SnapObjectAfterChange)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SnapObjectAfterNewWall(benchmark::State& state) { RunSnaps(state, SnapObject, Change::kNewWall); }
BENCHMARK(BM_SnapObjectAfterNewWall)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

void BM_SnapObjectAfterWholeChange(benchmark::State& state) { RunSnaps(state, SnapObject, Change::kWhole); }
BENCHMARK(BM_SnapObjectAfterWholeChange)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
