// Engine containers against the standard library on the same work: filing
// object ids in a hash table and pushing into a growable array.
#include "DataStructures/DynamicArray.h"
#include "DataStructures/DynamicArrayWithIds.h"
#include "DataStructures/HashTable.h"

#include <benchmark/benchmark.h>

#include "bench/common/BenchHeap.h"

#include <unordered_map>
#include <vector>

using namespace dadozur;

// The allocator's thresholds are fixed for the whole binary (BenchHeap.h).

static void BM_HashTableInsertFind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        HashTable<int32_t, int32_t> t;
        for (int i = 0; i < n; ++i)
            t.insert(i * 7919, i);
        long sum = 0;
        for (int i = 0; i < n; ++i)
            sum += t.find(i * 7919)->value;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HashTableInsertFind)->Arg(100000);

static void BM_StdUnorderedMultimapInsertFind(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unordered_multimap<int32_t, int32_t> t;
        for (int i = 0; i < n; ++i)
            t.emplace(i * 7919, i);
        long sum = 0;
        for (int i = 0; i < n; ++i)
            sum += t.find(i * 7919)->second;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdUnorderedMultimapInsertFind)->Arg(100000);

static void BM_DynamicArrayPush(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        DynamicArray<double> a;
        for (int i = 0; i < n; ++i)
            a.push(i);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DynamicArrayPush)->Arg(1000000);

static void BM_StdVectorPush(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::vector<double> a;
        for (int i = 0; i < n; ++i)
            a.push_back(i);
        benchmark::DoNotOptimize(a.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdVectorPush)->Arg(1000000);

// Filing 100 000 elements under 1000 ids, then removing every id.
static void BM_ArrayWithIdsAddRemove(benchmark::State& state)
{
    for (auto _ : state) {
        DynamicArrayWithIds<int32_t> a;
        for (int i = 0; i < 100000; ++i)
            a.add(i, i % 1000);
        for (int id = 0; id < 1000; ++id)
            a.removeId(id);
        benchmark::DoNotOptimize(a.size());
    }
}
BENCHMARK(BM_ArrayWithIdsAddRemove);
