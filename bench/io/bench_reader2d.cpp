// Reading a 2D drawing into the document: n groups of objects (a line, an
// arc, a text, a figure group of two lines, a room area with a hole), each
// group on a file layer of its own up to 2,000 layers, all inserted as one
// undo step. The reading must grow linearly: a drawing four times larger
// may take at most five times as long (compare the two sizes' times, or
// the complexity line). A room area of n holes taken in so and saved is
// read back as a drawing file the same way: its deductions too must be
// read in linear time.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/common/BenchKernelDrawing.h"
#include "bench/common/BenchModelRecords.h"
#include "io/DrawingFileIO.h"
#include "io/Zng2d.h"

namespace {

using namespace tirk::bench;

const KernelDrawingBench kBench{StartModelRecords, {0, 1, 5, 3, 2, 4}, "tirk_bench_reader2d_"};

// The file's bytes, field by field as the format gives them.
class Writer {
 public:
  Writer& Chars(const char* bytes) { return Raw(bytes, std::strlen(bytes)); }
  Writer& I32(int32_t v) { return Raw(&v, 4); }
  Writer& F64(double v) { return Raw(&v, 8); }
  Writer& Point(double x, double y) { return F64(x).F64(y).I32(++m_points); }
  Writer& Line(int32_t layer, double x0, double y0, double x1, double y1) {
    return I32(1).I32(1).I32(layer).Point(x0, y0).Point(x1, y1);
  }
  Writer& Text(int32_t layer, double x, double y, const char16_t* chars) {
    I32(1).I32(1).I32(layer).Point(x, y).Point(x + 1, y).Point(x, y + 1).F64(2.5).I32(1).I32(0);
    const int32_t n = static_cast<int32_t>(std::char_traits<char16_t>::length(chars));
    I32(n);
    return Raw(chars, 2 * static_cast<std::size_t>(n));
  }
  const std::string& Data() const { return m_data; }

 private:
  Writer& Raw(const void* p, std::size_t n) {
    m_data.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string m_data;
  int32_t m_points = 0;
};

constexpr int32_t kLayers = 2000;

// The drawing of n groups, written once per size and removed at the end.
std::filesystem::path Drawing(int32_t n) {
  Writer w;
  w.Chars("2d  ").I32(21).I32(0);
  w.I32(1).F64(0).F64(0).F64(1000).F64(1000);
  w.I32(6);
  for (int32_t i = 0; i < n; ++i) {
    const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
    const int32_t layer = i % kLayers;
    w.I32(1).I32(1).Line(layer, x, y, x + 1, y);
    w.I32(1).I32(3).I32(1).I32(1).I32(layer).Point(x + 2, y).Point(x + 1, y).Point(x + 1, y + 1);
    w.I32(1).I32(7).Text(layer, x, y + 2, u"Raum 1.01");
    w.I32(2).I32(1).I32(layer).I32(0).I32(1).Line(layer, x, y + 3, x + 1, y + 3).I32(1);
    w.Line(layer, x + 1, y + 3, x + 1, y + 4).I32(0);
    w.I32(3).I32(8).I32(0);
    w.I32(8).I32(layer).I32(1).Line(layer, x + 1, y + 1, x + 2, y + 1).I32(1).Line(layer, x + 2, y + 1, x + 1, y + 1).I32(0);
    w.I32(8).I32(layer).I32(1).Line(layer, x, y, x + 4, y).I32(1).Line(layer, x + 4, y, x, y).I32(0);
    w.I32(0);
  }
  w.I32(0).I32(-1);
  const std::filesystem::path path =
      std::filesystem::path(BenchRunDir()) / ("tirk_bench_reader2d_" + std::to_string(n) + ".2d");
  std::ofstream(path, std::ios::binary) << w.Data();
  return path;
}

void BM_Read2dDrawing(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  EmptyDrawing(kBench);
  const std::filesystem::path path = Drawing(n);
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDrawing(kBench);
    ResetDrawingDocument();
    state.ResumeTiming();
    if (!InsertDrawing2d(path, 0, 0)) state.SkipWithError("read failed");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_Read2dDrawing)->Arg(2500)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The drawing file of one room area with n holes (small squares in rows),
// made from a 2D drawing of it, once per size and removed at the end.
std::filesystem::path RoomWithHoles(int32_t n) {
  Writer w;
  w.Chars("2d  ").I32(21).I32(0);
  w.I32(1).F64(0).F64(0).F64(1000).F64(1000);
  w.I32(6);
  w.I32(3).I32(8).I32(0);
  for (int32_t i = 0; i < n; ++i) {
    const double x = (i % 200) * 5.0, y = (i / 200) * 5.0;
    w.I32(8).I32(0).I32(1).Line(0, x, y, x + 4, y).I32(1).Line(0, x + 4, y, x, y).I32(0);
  }
  w.I32(0);
  w.I32(0).I32(-1);
  const std::filesystem::path dir(BenchRunDir());
  const std::filesystem::path drawing2d = dir / ("tirk_bench_room_" + std::to_string(n) + ".2d");
  const std::filesystem::path drawing = dir / ("tirk_bench_room_" + std::to_string(n) + ".3d");
  std::ofstream(drawing2d, std::ios::binary) << w.Data();
  EmptyDrawing(kBench);
  ResetDrawingDocument();
  const bool made = InsertDrawing2d(drawing2d, 0, 0) && SaveDrawingFile(drawing);
  std::filesystem::remove(drawing2d);
  return made ? drawing : std::filesystem::path();
}

void BM_ReadRoomWithHoles(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::filesystem::path path = RoomWithHoles(n);
  if (path.empty()) {
    state.SkipWithError("the room could not be made");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDrawing(kBench);
    ResetDrawingDocument();
    state.ResumeTiming();
    if (!ReadDrawingFile(path)) state.SkipWithError("read failed");
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReadRoomWithHoles)->Arg(4000)->Arg(16000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
