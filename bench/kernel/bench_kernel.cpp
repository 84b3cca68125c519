// Element-list operations over a drawing of 100,000 objects: appending to
// the element list, removing a selection at once through the marks and one
// by one, taking the last object out, inserting behind an object, copying
// and walking lists, and a list-wide copy through the dispatcher.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/BenchStores.h"
#include "kernel/dispatch.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

namespace {

constexpr int32_t kObjects = 100000;

void StartStores() {
  static bool started = false;
  if (started) return;
  started = true;
  tirk::bench::UseBenchStoreBudget(4u << 20, 256u << 20);
  PktMemInit();
  MemMemInit();
  IdxMemInit();
}

// An empty drawing of n solids (class 2, type 1) in the element list.
std::vector<int32_t> Drawing(int32_t n) {
  StartStores();
  PktMemInit();
  MemMemInit();
  IdxMemInit();
  OBJLISRESET();
  std::vector<int32_t> objs(n);
  for (int32_t i = 0; i < n; ++i) {
    NEWOBJ(objs[i], 2, 1, 1, i + 1);
    ADDOBJ(objs[i]);
  }
  return objs;
}

int32_t Select(const std::vector<int32_t>& objs, int step) {
  int32_t list = 0;
  for (size_t i = 0; i < objs.size(); i += step) list = LISPUSH(list, objs[i]);
  return list;
}

void BM_AppendToElementList(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    StartStores();
    MemMemInit();
    IdxMemInit();
    OBJLISRESET();
    state.ResumeTiming();
    for (int32_t i = 1; i <= kObjects; ++i) ADDOBJ(i);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_AppendToElementList)->Unit(benchmark::kMillisecond);

// Removing every tenth object: one pass with marks.
void BM_RemoveSelectionAtOnce(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<int32_t> objs = Drawing(kObjects);
    const int32_t sel = Select(objs, 10);
    state.ResumeTiming();
    OBJLISLOESLIS(sel);
  }
  state.SetItemsProcessed(state.iterations() * kObjects / 10);
}
BENCHMARK(BM_RemoveSelectionAtOnce)->Unit(benchmark::kMillisecond);

// The same selection one object at a time (what a marked drawing falls back to).
void BM_RemoveSelectionOneByOne(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<int32_t> objs = Drawing(kObjects);
    int32_t sel = Select(objs, step);
    state.ResumeTiming();
    int32_t value = 0;
    while (LISNEXT(sel, value) != 0) OBJLISLOES(value);
  }
  state.SetItemsProcessed(state.iterations() * kObjects / step);
}
BENCHMARK(BM_RemoveSelectionOneByOne)->Arg(1000)->Unit(benchmark::kMillisecond);

// Taking the last object out walks the list once for the new tail.
void BM_RemoveLastObject(benchmark::State& state) {
  const std::vector<int32_t> objs = Drawing(kObjects);
  for (auto _ : state) {
    OBJLISLOES(objs.back());
    ADDOBJ(objs.back());
  }
}
BENCHMARK(BM_RemoveLastObject)->Unit(benchmark::kMicrosecond);

void BM_WalkAndCopyElementList(benchmark::State& state) {
  Drawing(kObjects);
  for (auto _ : state) {
    benchmark::DoNotOptimize(LENLIS(CALLG.lists.elementList));
    int32_t copy = KOPLIS(CALLG.lists.elementList);
    REVLIS(copy);
    DELLIS(copy);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_WalkAndCopyElementList)->Unit(benchmark::kMillisecond);

int32_t CopySolid(int32_t&, int32_t& rec, int32_t& type) {
  int32_t copy = 0;
  NEWOBJ(copy, 2, type, 1, rec);
  return copy;
}

// Copying the whole drawing through the dispatcher, in list order.
void BM_CopyAllThroughDispatcher(benchmark::State& state) {
  ClearKindRoutines();
  KindRoutines r;
  r.kop = CopySolid;
  RegisterKindRoutines(ElementKind::Voll, r);
  for (auto _ : state) {
    state.PauseTiming();
    Drawing(kObjects);
    state.ResumeTiming();
    MANPINIT();
    int32_t copies = KOPOBJLIS(CALLG.lists.elementList);
    ADDOBJLIS(copies);
    DELLIS(copies);
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
  ClearKindRoutines();
}
BENCHMARK(BM_CopyAllThroughDispatcher)->Unit(benchmark::kMillisecond);

}  // namespace
