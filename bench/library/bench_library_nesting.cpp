// Storing a symbol whose symbols are nested in each other into a library:
// the top symbol of a tower of levels, each level a box and one or two
// placements of the level below (two: every definition is reached twice
// from the level above, so a walk that enters a definition each time it
// is led into it walks 2^levels definitions). The symbol's data carries
// every definition once, so its bytes grow with the levels; the store is
// to grow with them alike. Each size is timed by processor time, its
// shortest of three runs counting; the counter "growth" is the exponent of
// the time over the last doubling of the levels (1 is linear), "bytes" the
// size of the stored symbol at the most levels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/PathTable.h"
#include "bench/common/BenchRatios.h"
#include "bench/common/BenchStores.h"
#include "graphics/ScreenStartup.h"
#include "io/library/Bibliothek3D.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "model/AoBibQuad.h"
#include "model/AoBibSym.h"
#include "model/AoLine.h"
#include "model/Biblist.h"
#include "store/KernelText.h"
#include "store/PktMem.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

namespace {

// Fresh stores, an empty drawing and the library folder of the run.
void EmptyDrawing() {
  tirk::bench::RestartBenchStores(64u << 20, 2048u << 20);
  static const bool once = [] {
    InitScreenKinds();
    InstallLineTypeTable();
    GetLTypTable().InitBuiltins();
    SetPfad(5, tirk::bench::BenchRunDir());
    return true;
  }();
  (void)once;
  Biblist::Clear();
  SETOBJLIS(0);
}

// A square of four lines, as a list outside the drawing.
int32_t Square(double x) {
  int32_t list = 0;
  for (int i = 0; i < 4; ++i) {
    const double a[2] = {x + (i == 1 || i == 2), 0.0 + (i >= 2)};
    const double b[2] = {x + (i == 0 || i == 1), 0.0 + (i == 1 || i == 2)};
    const int32_t points[2] = {PktMemNew(a[0], a[1], 0), PktMemNew(b[0], b[1], 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, points);
    list = LISPUSH(list, obj);
  }
  return list;
}

// The elements of the top level of a tower of `levels`, each level placing
// the one below `placements` times; the levels below are definitions.
int32_t Tower(int levels, int placements) {
  int32_t below = 0;
  for (int k = 0;; ++k) {
    int32_t elements = Square(0);
    for (int copy = 0; below > 0 && copy < placements; ++copy) {
      int32_t corners[8];
      for (int c = 0; c < 8; ++c) corners[c] = PktMemNew((c & 1) + 2 * copy, (c >> 1) & 1, c >> 2);
      int32_t placed = 0;
      PUTBIBQUAD(placed, 0, 1, 1, below, corners, 0);
      elements = LISPUSH(elements, placed);
    }
    if (k + 1 == levels) return elements;
    Ao::BibSym s;
    s.lower = PktMemNew(0, 0, 0);
    s.upper = PktMemNew(1, 1, 1);
    s.base = PktMemNew(0, 0, 0);
    MemPutWString(s.name, u"TURM");
    MemPutWString(s.description, u"STUFE" + std::u16string(1, u'A' + k % 26) + std::u16string(1, u'A' + k / 26 % 26) +
                                     std::u16string(1, u'A' + k / 676));
    s.members = elements;
    below = s.Insert();
  }
}

// Seconds of the store of the tower's top symbol into a new library, and
// the library's size.
double StoreTower(int levels, int placements, int64_t& bytes) {
  EmptyDrawing();
  const int32_t elements = Tower(levels, placements);
  const std::filesystem::path file = std::filesystem::path(tirk::bench::BenchRunDir()) / "TURM.B3";
  std::filesystem::remove(file);
  const double t0 = tirk::bench::ThreadSeconds();
  const int32_t message = ProgramLibrary().StoreSymbol(u"TURM", u"OBEN", PktMemNew(0, 0, 0), PktMemNew(1, 1, 1),
                                                       PktMemNew(0, 0, 0), elements, 0);
  const double seconds = tirk::bench::ThreadSeconds() - t0;
  bytes = message == 0 ? static_cast<int64_t>(std::filesystem::file_size(file)) : -1;
  return seconds;
}

void BM_StoreNestedGrowth(benchmark::State& state) {
  const int placements = static_cast<int>(state.range(0));
  double growth = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    double previous = 0;
    for (int levels = 250; levels <= 2000; levels *= 2) {
      double t = 0;
      for (int run = 0; run < 3; ++run) {
        const double s = StoreTower(levels, placements, bytes);
        t = run == 0 ? s : std::min(t, s);
      }
      state.counters["s_" + std::to_string(levels)] = t;
      if (previous > 0) growth = std::log2(t / previous);
      previous = t;
    }
  }
  state.counters["growth"] = growth;
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StoreNestedGrowth)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
