// Writing and reading large streams: typed records, string records and
// numbered point records.
#include "bench/common/BenchStores.h"
#include "store/BinFile.h"
#include "store/CadFile.h"
#include "platform/vmem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path BenchFile(const char* name) {
  return std::filesystem::path(tirk::bench::BenchRunDir()) / (std::string(name) + ".bin");
}

// One mixed record group: int, double, XY, short and a string record.
void WriteGroups(BinFile& f, int64_t groups) {
  for (int64_t i = 0; i < groups; ++i) {
    f.WriteInt(static_cast<int32_t>(i));
    f.WriteDouble(static_cast<double>(i) * 0.5);
    f.WriteXY({1.0, static_cast<double>(i)});
    f.WriteShort(static_cast<int>(i & 0x7FFF));
    f.WriteStringW(u"Wand Außen 36,5");
  }
}

void BM_WriteRecords(benchmark::State& state) {
  const auto path = BenchFile("bench_write");
  for (auto _ : state) {
    BinFile f(path, "wb");
    WriteGroups(f, state.range(0));
    benchmark::DoNotOptimize(f.Offset());
    state.SetBytesProcessed(state.bytes_processed() + f.Offset());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteRecords)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

void BM_ReadRecords(benchmark::State& state) {
  const auto path = BenchFile("bench_read");
  {
    BinFile f(path, "wb");
    WriteGroups(f, state.range(0));
  }
  char16_t text[64];
  for (auto _ : state) {
    BinFile f(path, "rb");
    for (int64_t i = 0; i < state.range(0); ++i) {
      benchmark::DoNotOptimize(f.ReadInt());
      benchmark::DoNotOptimize(f.ReadDouble());
      BinFile::XY xy;
      f.ReadXY(xy);
      benchmark::DoNotOptimize(f.ReadShort());
      f.ReadStringW(text, 64);
    }
    state.SetBytesProcessed(state.bytes_processed() + f.Offset());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadRecords)->Arg(1 << 17)->Unit(benchmark::kMillisecond);

void BM_ReadArrays(benchmark::State& state) {
  const auto path = BenchFile("bench_arrays");
  std::vector<double> values(static_cast<std::size_t>(state.range(0)), 1.25);
  {
    BinFile f(path, "wb");
    f.WriteDoubles(values.data(), static_cast<int>(values.size()));
  }
  for (auto _ : state) {
    BinFile f(path, "rb");
    f.ReadDoubles(values.data(), static_cast<int>(values.size()));
    state.SetBytesProcessed(state.bytes_processed() + f.Offset());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadArrays)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// 2D point records, each number new but every fourth one referring back.
void BM_ReadPunkt(benchmark::State& state) {
  const auto path = BenchFile("bench_points");
  const int64_t n = state.range(0);
  {
    BinFile f(path, "wb");
    int32_t highest = 0;
    for (int64_t i = 0; i < n; ++i) {
      const int32_t number = (i % 4 == 3) ? highest : ++highest;
      f.WriteDouble(static_cast<double>(i));
      f.WriteDouble(1.0);
      f.WriteInt(number);
    }
  }
  // The program's usual budget, so the points stay in memory.
  static const tirk::store::StoreBudget budget{4u << 20, 256u << 20, tirk::platform::PageSize()};
  tirk::store::SetStoreBudgetOverride(&budget);
  PktMemExit();
  for (auto _ : state) {
    state.PauseTiming();
    PktMemInit();
    PktMemNewStamp(0);
    PktMemSetCheck(0);
    state.ResumeTiming();
    CadFile f(path, "rb");
    f.SetFormat(1, 2100);
    f.ResetPunktNr();
    for (int64_t i = 0; i < n; ++i) benchmark::DoNotOptimize(f.ReadPunkt(1));
    state.SetItemsProcessed(state.items_processed() + n);
  }
  PktMemExit();
  tirk::store::SetStoreBudgetOverride(nullptr);
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadPunkt)->Arg(1 << 18)->Unit(benchmark::kMillisecond);

}  // namespace
