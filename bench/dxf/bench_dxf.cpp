// The DXF exchange at scale. Reading: a DXF file of 50 MB that ezdxf writes
// (tests/commands/dxf/make_dxf_samples.py --big: lines, 3D faces and
// lightweight polylines on ten layers) read into an empty drawing, against
// ezdxf reading the same file; the goal is at least 20 times ezdxf's speed,
// the counter "ezdxf_ratio" is ezdxf's wall time over ours. Writing: the
// drawing of 50,000 walls with an opening each (as bench_drawing_file
// builds it) written as DXF; the goal is 100 MB/s of the file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/common/BenchWallFile.h"
#include "bench/dxf/BenchDxf.h"
#include "commands/dxf/DxfExport.h"
#include "commands/dxf/DxfInput.h"
#include "io/DrawingFileIO.h"
#include "kernel/element_list.h"
#include "model/ALayerTabelle.h"
#include "platform/codepage.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

namespace {

using namespace tirk::bench;

// n walls with an opening each, as the drawing's element list.
void BuildWalls(int32_t n) {
  StartDxfDrawing();
  AddBenchWalls(kDxfBench, n);
}

void BM_WriteDxf(benchmark::State& state) {
  RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
  BuildWalls(static_cast<int32_t>(state.range(0)));
  const std::filesystem::path path = DxfBenchFile(".dxf");
  int64_t bytes = 0;
  for (auto _ : state) {
    if (WriteDxf(std::fopen(path.c_str(), "wb"), GETOBJLIS(), 1) != kDxfWriteOk) state.SkipWithError("not written");
    bytes += static_cast<int64_t>(std::filesystem::file_size(path));
  }
  state.SetBytesProcessed(bytes);
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteDxf)->Arg(50000)->Unit(benchmark::kMillisecond);

// The 50 MB file, made once; empty when Python or ezdxf is missing.
const std::filesystem::path& BigFile() {
  static const std::filesystem::path path = MakeBigDxfFile("_big.dxf");
  return path;
}

// ezdxf's wall time for reading the file, once.
double EzdxfSeconds() {
  static const double seconds = [] {
    const std::string command =
        "/usr/bin/python3 -c 'import sys, time, ezdxf; t = time.perf_counter(); ezdxf.readfile(sys.argv[1]); "
        "print(time.perf_counter() - t)' '" +
        BigFile().string() + "'";
    std::FILE* p = ::popen(command.c_str(), "r");
    double s = 0;
    if (p) {
      if (std::fscanf(p, "%lf", &s) != 1) s = 0;
      ::pclose(p);
    }
    return s;
  }();
  return seconds;
}

void BM_ReadDxf(benchmark::State& state) {
  if (BigFile().empty()) {
    state.SkipWithError("no file: ezdxf missing");
    return;
  }
  const std::u16string path = tirk::platform::Utf8ToUtf16(BigFile().string());
  double seconds = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
    StartDxfDrawing();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    if (DxfInput::ReadDxf(path, u"", 1.0) != 0) state.SkipWithError("not read");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  state.SetBytesProcessed(runs * static_cast<int64_t>(std::filesystem::file_size(BigFile())));
  state.counters["elements"] = DxfInput::LastReadElementCount();
  state.counters["ezdxf_seconds"] = EzdxfSeconds();
  state.counters["ezdxf_ratio"] = runs > 0 && seconds > 0 ? EzdxfSeconds() / (seconds / runs) : 0;
}
BENCHMARK(BM_ReadDxf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
