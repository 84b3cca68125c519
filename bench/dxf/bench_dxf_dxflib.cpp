// Reading the DXF file of 50 MB that ezdxf writes (as bench_dxf reads it:
// lines, 3D faces and lightweight polylines on ten layers) into an empty
// drawing, against dxflib reading the same file in this process into
// plain lists of its lines, faces and vertices (the parse alone, no
// drawing). The sides are read in turns, each first in every other round,
// in wall time; the stores and the drawing are made ready outside the
// timing. The counter "ratio" is our time over dxflib's (goal: at most
// 0.5), the middle one of the rounds.
#include <benchmark/benchmark.h>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/common/BenchRatios.h"
#include "bench/dxf/BenchDxf.h"
#include "commands/dxf/DxfInput.h"
#include "platform/codepage.h"

namespace {

using namespace tirk::bench;

// The 50 MB file, made once; empty when Python or ezdxf is missing.
const std::filesystem::path& BigFile() {
  static const std::filesystem::path path = MakeBigDxfFile("_dxflib.dxf");
  return path;
}

// What dxflib hands over, kept as numbers.
class Collector : public DL_CreationAdapter {
 public:
  void addLayer(const DL_LayerData& data) override { layers.push_back(data.name); }
  void addLine(const DL_LineData& d) override { lines.insert(lines.end(), {d.x1, d.y1, d.z1, d.x2, d.y2, d.z2}); }
  void add3dFace(const DL_3dFaceData& d) override {
    for (int k = 0; k < 4; ++k) faces.insert(faces.end(), {d.x[k], d.y[k], d.z[k]});
  }
  void addPolyline(const DL_PolylineData& d) override { polylines.push_back(static_cast<int>(d.number)); }
  void addVertex(const DL_VertexData& d) override { vertices.insert(vertices.end(), {d.x, d.y, d.bulge}); }

  std::vector<std::string> layers;
  std::vector<double> lines, faces, vertices;
  std::vector<int> polylines;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_ReadDxfAgainstDxflib(benchmark::State& state) {
  constexpr int kRounds = 5;
  if (BigFile().empty()) {
    state.SkipWithError("no file: ezdxf missing");
    return;
  }
  const std::string file = BigFile().string();
  const std::u16string path = tirk::platform::Utf8ToUtf16(file);
  std::size_t elements = 0, numbers = 0;
  const auto ours = [&] {
    RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
    StartDxfDrawing();
    const auto start = std::chrono::steady_clock::now();
    const bool read = DxfInput::ReadDxf(path, u"", 1.0) == 0;
    const double seconds = Seconds(start);
    elements = static_cast<std::size_t>(DxfInput::LastReadElementCount());
    return read ? seconds : -1.0;
  };
  const auto theirs = [&] {
    Collector collector;
    DL_Dxf dxf;
    const auto start = std::chrono::steady_clock::now();
    const bool read = dxf.in(file, &collector);
    const double seconds = Seconds(start);
    numbers = collector.lines.size() + collector.faces.size() + collector.vertices.size();
    return read ? seconds : -1.0;
  };
  std::vector<double> ratios, ourTimes, theirTimes;
  for (auto _ : state) {
    // One read of each side first: the file in the page cache, the
    // stores' pages at hand.
    if (ours() < 0 || theirs() < 0) {
      state.SkipWithError("not read");
      return;
    }
    for (int r = 0; r < kRounds; ++r) {
      double a = 0, b = 0;
      if (r % 2 == 0) {
        a = ours();
        b = theirs();
      } else {
        b = theirs();
        a = ours();
      }
      ratios.push_back(a / b);
      ourTimes.push_back(a);
      theirTimes.push_back(b);
    }
  }
  state.counters["ours_ms"] = MiddleRatio(ourTimes) * 1e3;
  state.counters["dxflib_ms"] = MiddleRatio(theirTimes) * 1e3;
  state.counters["ratio"] = MiddleRatio(ratios);
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["dxflib_numbers"] = static_cast<double>(numbers);
  std::error_code ignored;
  std::filesystem::remove(BigFile(), ignored);
}
BENCHMARK(BM_ReadDxfAgainstDxflib)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
