// Writing and reading a whole drawing file: walls, each a box of 8 points,
// 12 edges and 6 faces with one opening (a void of the same build). Bytes
// per second are those of the file; the goal is 100 MB/s both ways.
//
// The reads run three ways:
// - warm: the stores have held a drawing of the size before, so their memory
//   is committed and touched (as when a drawing is opened a second time);
// - cold: fresh stores under the program's start-up budget, as the program
//   opens its first drawing, and a file the page cache no longer holds (it
//   is dropped from the cache before each read, as after a restart);
// - above the limit: a budget so small that the stores spill about half of
//   what they hold to their swap files, warm and cold; beside the reads that
//   fit it shows what the spill costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <sys/resource.h>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "bench/common/BenchWallFile.h"
#include "io/DrawingFileIO.h"
#include "io/Zng3d.h"

namespace {

using namespace tirk::bench;

const KernelDrawingBench kBench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_drawing_file_"};

// The budgets: the benchmarks' own (room for every size here), the
// program's default ("Memory3D" 256 MiB from 4 MiB) and one under a third of
// that, which 50,000 walls need about twice over (155 MiB).
constexpr uint32_t kMiB = 1u << 20;
constexpr uint32_t kRoomyInitial = 64 * kMiB, kRoomyMax = 1024 * kMiB;
constexpr uint32_t kProgramInitial = 4 * kMiB, kProgramMax = 256 * kMiB;
constexpr uint32_t kSmallMax = 80 * kMiB;

std::filesystem::path DrawingPath() { return SectionPath(kBench); }

void BuildWalls(int32_t n) { BuildBenchWalls(kBench, n); }

// The file of n walls, written once for all reads of that size (in the
// benchmarks' roomy stores) and removed when the program ends.
class WallFiles {
 public:
  ~WallFiles() {
    std::error_code ec;
    for (const auto& [n, path] : m_files) std::filesystem::remove(path, ec);
  }
  const std::filesystem::path& Get(int32_t n) {
    auto it = m_files.find(n);
    if (it != m_files.end()) return it->second;
    auto path = DrawingPath();
    path.replace_filename(path.stem().string() + "_" + std::to_string(n) + ".3d");
    WriteBenchWallFile(kBench, n, path);
    return m_files.emplace(n, path).first->second;
  }

 private:
  std::map<int32_t, std::filesystem::path> m_files;
};

WallFiles& Files() {
  static WallFiles files;
  return files;
}

void BM_WriteDrawingFile(benchmark::State& state) {
  RestartBenchStores(kRoomyInitial, kRoomyMax);
  BuildWalls(static_cast<int32_t>(state.range(0)));
  int64_t bytes = 0;
  for (auto _ : state) {
    CadFile file(DrawingPath(), "wb");
    SaveDrawing3d(&file);
    bytes += file.Offset();
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::remove(DrawingPath());
}
BENCHMARK(BM_WriteDrawingFile)->Arg(50000)->Unit(benchmark::kMillisecond);

int64_t MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

bool ReadInto(const std::filesystem::path& path) {
  EmptyDrawing(kBench);
  ResetDrawingDocument();
  CadFile file(path, "rb");
  try {
    LoadDrawing3d(&file, 0);
    return true;
  } catch (const BinFile::Error&) {
    return false;
  }
}

// Reads the file of range(0) walls again and again. Warm: stores under the
// budget that have read the file once before the timing starts. Cold: stores
// started afresh under the budget and the file dropped from the page cache
// before each read.
void RunRead(benchmark::State& state, uint32_t initialBytes, uint32_t maxBytes, bool cold) {
  const auto& path = Files().Get(static_cast<int32_t>(state.range(0)));
  const auto size = static_cast<int64_t>(std::filesystem::file_size(path));
  RestartBenchStores(initialBytes, maxBytes);
  if (!cold && !ReadInto(path)) state.SkipWithError("read failed");
  int64_t faults = 0;
  double cached = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (cold) RestartBenchStores(initialBytes, maxBytes);
    EmptyDrawing(kBench);
    ResetDrawingDocument();
    if (cold) DropFromPageCache(path);
    cached += CachedShare(path);
    state.ResumeTiming();
    const int64_t faultsBefore = MinorFaults();
    CadFile file(path, "rb");
    try {
      LoadDrawing3d(&file, 0);
    } catch (const BinFile::Error&) {
      state.SkipWithError("read failed");
      break;
    }
    faults += MinorFaults() - faultsBefore;
  }
  state.SetBytesProcessed(state.iterations() * size);
  // The share of the file the page cache held as each read began (0 cold).
  state.counters["cachedShare"] = cached / double(std::max<int64_t>(state.iterations(), 1));
  // Page faults per MiB of the file: the fresh memory the read had to touch.
  state.counters["faultsPerMiB"] = double(faults) / (double(state.iterations()) * double(size) / kMiB);
  // What the drawing takes in the stores, against the budget.
  int32_t reserved = 0, used[3] = {};
  IdxMemStats(reserved, used[0]);
  MemStats(reserved, used[1]);
  PktMemStats(reserved, used[2]);
  state.counters["storeMiB"] = (double(used[0]) + used[1] + used[2]) / kMiB;
  state.counters["budgetMiB"] = double(maxBytes) / kMiB;
  RestartBenchStores(kRoomyInitial, kRoomyMax);
}

void BM_ReadDrawingFile(benchmark::State& state) { RunRead(state, kRoomyInitial, kRoomyMax, false); }
BENCHMARK(BM_ReadDrawingFile)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFileCold(benchmark::State& state) { RunRead(state, kProgramInitial, kProgramMax, true); }
BENCHMARK(BM_ReadDrawingFileCold)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFileAboveLimit(benchmark::State& state) { RunRead(state, kProgramInitial, kSmallMax, false); }
BENCHMARK(BM_ReadDrawingFileAboveLimit)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ReadDrawingFileAboveLimitCold(benchmark::State& state) { RunRead(state, kProgramInitial, kSmallMax, true); }
BENCHMARK(BM_ReadDrawingFileAboveLimitCold)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
