// The record stores: making objects and points, list cells pushed, appended,
// popped and walked, and points that spill to the swap file. The standard
// containers doing the same run beside them for comparison.
#include <benchmark/benchmark.h>

#include <forward_list>
#include <vector>

#include "bench/common/BenchStores.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"
#include "store/kernel_lists.h"

namespace {

void Restart(uint32_t budgetMiB) { tirk::bench::RestartBenchStores(4u << 20, budgetMiB << 20); }

// Starts the stores afresh under the budget and runs the work once untimed:
// the timed runs then find committed and touched the memory (and swap-file
// pages) the work needs, as the stores keep them from one start to the next.
// Else the first run pays for growing the stores; where it alone lasts
// longer than the minimum time, it is the only run, and the figure is ten
// times the others.
template <class Work>
void Prepare(uint32_t budgetMiB, Work work) {
  Restart(budgetMiB);
  work();
}

constexpr int32_t kMillion = 1000000;

void CreateObjects() {
  IdxMemInit();
  for (int32_t i = 1; i <= kMillion; ++i) benchmark::DoNotOptimize(IDXNEU(i, 0x0102));
}

void BM_ObjectsCreate(benchmark::State& state) {
  Prepare(256, CreateObjects);
  for (auto _ : state) CreateObjects();
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_ObjectsCreate)->Unit(benchmark::kMillisecond);

void CreatePoints() {
  PktMemInit();
  for (int32_t i = 1; i <= kMillion; ++i) benchmark::DoNotOptimize(PktMemNew(i, i, i));
}

void BM_PointsCreate(benchmark::State& state) {
  Prepare(static_cast<uint32_t>(state.range(0)), CreatePoints);
  for (auto _ : state) CreatePoints();
  state.SetItemsProcessed(state.iterations() * kMillion);
}
// 256 MiB: all resident; 8 MiB: most points spill to the swap file.
BENCHMARK(BM_PointsCreate)->Arg(256)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_PointsCreateVectorBaseline(benchmark::State& state) {
  struct P {
    double x, y, z;
    int32_t a, b, c, d;
  };
  // The point store keeps its memory from one run to the next, so the vector
  // keeps its (touched) capacity too; a fresh vector per run would mostly
  // time the page faults of 40 MB of new memory.
  std::vector<P> v;
  v.reserve(kMillion);
  v.resize(kMillion);
  for (auto _ : state) {
    v.clear();
    for (int32_t i = 1; i <= kMillion; ++i) v.push_back({double(i), double(i), double(i), 0, 1, 1, 0});
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_PointsCreateVectorBaseline)->Unit(benchmark::kMillisecond);

void BM_PointsReadSpilled(benchmark::State& state) {
  Restart(8);
  for (int32_t i = 1; i <= kMillion; ++i) PktMemNew(i, i, i);
  int32_t n = 1;
  double x, y, z;
  for (auto _ : state) {
    PktMemGet(n, x, y, z);
    benchmark::DoNotOptimize(x);
    n = n % kMillion + 7919;
    if (n > kMillion) n -= kMillion;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PointsReadSpilled);

void PushWalkPop(int32_t n) {
  int32_t list = 0;
  for (int32_t i = 0; i < n; ++i) list = LISPUSH(list, i);
  int64_t sum = 0;
  int32_t cursor = list, value = 0;
  while (LISNEXT(cursor, value)) sum += value;
  benchmark::DoNotOptimize(sum);
  while (list > 0) list = LISPOP(list, value);
}

void BM_ListPushWalkPop(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  Prepare(256, [n] { PushWalkPop(n); });
  for (auto _ : state) PushWalkPop(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListPushWalkPop)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

void BM_ListPushWalkPopForwardListBaseline(benchmark::State& state) {
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    std::forward_list<int32_t> list;
    for (int32_t i = 0; i < n; ++i) list.push_front(i);
    int64_t sum = 0;
    for (int32_t v : list) sum += v;
    benchmark::DoNotOptimize(sum);
    while (!list.empty()) list.pop_front();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListPushWalkPopForwardListBaseline)->Arg(1000)->Arg(kMillion)->Unit(benchmark::kMicrosecond);

// Appending to a list by its head walks to its end, as the kernel's lists
// are singly linked without a tail: the time per item grows with the list.
// Short lists are the common case; code that appends many items keeps the
// last cell and appends behind it, which costs the same for every item.
void BM_ListAppendRemove(benchmark::State& state) {
  Restart(256);
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    int32_t list = 0;
    for (int32_t i = 0; i < n; ++i) LISAPPEND(list, i);
    DELLIS(list);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListAppendRemove)->Arg(16)->Arg(1000);

void BM_ListAppendBehindTailRemove(benchmark::State& state) {
  Restart(256);
  const auto n = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    int32_t list = 0, tail = 0;
    for (int32_t i = 0; i < n; ++i) {
      int32_t from = tail;
      tail = LISAPPEND(from, i);
      if (list <= 0) list = tail;
    }
    DELLIS(list);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ListAppendBehindTailRemove)->Arg(16)->Arg(1000)->Arg(kMillion);

void BM_WalkObjectList(benchmark::State& state) {
  Restart(256);
  int32_t list = 0;
  for (int32_t i = 1; i <= kMillion; ++i) list = LISPUSH(list, IDXNEU(i, 0x0102));
  for (auto _ : state) {
    int64_t sum = 0;
    int32_t cursor = list, n = 0, data = 0, type = 0;
    while (MemListNext(cursor, n)) sum += IDXGET(n, data, type);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kMillion);
}
BENCHMARK(BM_WalkObjectList)->Unit(benchmark::kMillisecond);

}  // namespace
