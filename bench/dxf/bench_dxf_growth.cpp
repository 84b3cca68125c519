// How the DXF exchange's work grows with its input, each at four sizes
// doubling from the first; Google Benchmark fits the growth and prints it
// (the "_BigO" line: "N" for linear work, "N^2" for quadratic) with the
// fit's error ("_RMS"). Every reader's and writer's work is to grow
// linearly.
// - SaveSymbolDefinitions: a drawing of n symbol definitions, each a DXF
//   block of one line read through the import and placed once, saved as a
//   drawing file; OpenSymbolDefinitions the file read back.
// - ReadLWPolyline and ReadPolyline: one open polyline of n vertices read
//   through the import; ReadThickLWPolyline a closed one with a thickness,
//   which becomes a solid.
// - ReadBlockChain: n blocks nested in a chain (each inserts the next), the
//   first placed once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/dxf/BenchDxf.h"
#include "commands/dxf/DxfInput.h"
#include "io/DrawingFileIO.h"
#include "io/Zng3d.h"
#include "model/ALayerTabelle.h"
#include "platform/codepage.h"
#include "store/CadFile.h"
#include "styles/LTypServices.h"
#include "styles/LTypTable.h"

namespace {

using namespace tirk::bench;

// Four sizes doubling from the first, with the growth fitted.
template <int First>
void Doubling(benchmark::internal::Benchmark* b) {
  for (int n = First; n <= 8 * First; n *= 2) b->Arg(n);
  b->Unit(benchmark::kMillisecond)->Complexity();
}

void Group(std::string& s, int code, const std::string& value) {
  s += std::to_string(code);
  s += '\n';
  s += value;
  s += '\n';
}

// The text as a DXF file, read into an empty drawing.
bool ReadText(const std::string& text) {
  const std::filesystem::path path = DxfBenchFile(".dxf");
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  const bool read = DxfInput::ReadDxf(tirk::platform::Utf8ToUtf16(path.string()), u"", 1.0) == 0;
  std::filesystem::remove(path);
  return read;
}

std::string Blocks(const std::string& body, const std::string& entities) {
  std::string s;
  Group(s, 0, "SECTION");
  Group(s, 2, "BLOCKS");
  s += body;
  Group(s, 0, "ENDSEC");
  Group(s, 0, "SECTION");
  Group(s, 2, "ENTITIES");
  s += entities;
  Group(s, 0, "ENDSEC");
  Group(s, 0, "EOF");
  return s;
}

void Insert(std::string& s, const std::string& name, int x) {
  Group(s, 0, "INSERT");
  Group(s, 2, name);
  Group(s, 10, std::to_string(x));
  Group(s, 20, "0");
}

void Line(std::string& s, int y) {
  Group(s, 0, "LINE");
  Group(s, 10, "0");
  Group(s, 20, std::to_string(y));
  Group(s, 11, "1");
  Group(s, 21, std::to_string(y));
}

// A drawing of n symbol definitions, each a DXF block of one line read
// through the import and placed once, in fresh stores; false when the
// import failed.
bool ImportSymbolDefinitions(int n) {
  RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
  StartDxfDrawing();
  std::string body, entities;
  for (int i = 0; i < n; ++i) {
    const std::string name = "S" + std::to_string(i);
    Group(body, 0, "BLOCK");
    Group(body, 2, name);
    Line(body, i);
    Group(body, 0, "ENDBLK");
    Insert(entities, name, i);
  }
  return ReadText(Blocks(body, entities));
}

void BM_SaveSymbolDefinitions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (!ImportSymbolDefinitions(n)) {
    state.SkipWithError("not read");
    return;
  }
  const std::filesystem::path path = DxfBenchFile(".3d");
  for (auto _ : state) {
    CadFile file(path, "wb");
    SaveDrawing3d(&file);
  }
  std::filesystem::remove(path);
  state.SetComplexityN(n);
}

// The same drawing read back, as the program reopens a drawing it saved.
void BM_OpenSymbolDefinitions(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::filesystem::path path = DxfBenchFile(".3d");
  if (!ImportSymbolDefinitions(n) || !SaveDrawingFile(path)) {
    state.SkipWithError("not written");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    StartDxfDrawing();
    state.ResumeTiming();
    if (!ReadDrawingFile(path)) state.SkipWithError("not read");
  }
  std::filesystem::remove(path);
  state.SetComplexityN(n);
}
BENCHMARK(BM_OpenSymbolDefinitions)->Apply(Doubling<2000>);

BENCHMARK(BM_SaveSymbolDefinitions)->Apply(Doubling<2000>);

// One polyline of n vertices on a zigzag; a closed one with a thickness
// becomes a solid.
void RunPolyline(benchmark::State& state, bool lightweight, bool solid = false) {
  const int n = static_cast<int>(state.range(0));
  std::string s;
  Group(s, 0, "SECTION");
  Group(s, 2, "ENTITIES");
  if (lightweight) {
    Group(s, 0, "LWPOLYLINE");
    Group(s, 90, std::to_string(n));
    if (solid) {
      Group(s, 70, "1");
      Group(s, 39, "2");
    }
    for (int i = 0; i < n; ++i) {
      Group(s, 10, std::to_string(i));
      Group(s, 20, std::to_string(solid ? (i % 2) - (i == 0 || i == n - 1 ? 5 : 0) : i % 2));
    }
  } else {
    Group(s, 0, "POLYLINE");
    Group(s, 66, "1");
    for (int i = 0; i < n; ++i) {
      Group(s, 0, "VERTEX");
      Group(s, 10, std::to_string(i));
      Group(s, 20, std::to_string(i % 2));
    }
    Group(s, 0, "SEQEND");
  }
  Group(s, 0, "ENDSEC");
  Group(s, 0, "EOF");
  for (auto _ : state) {
    state.PauseTiming();
    RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
    StartDxfDrawing();
    state.ResumeTiming();
    if (!ReadText(s) || DxfInput::LastReadElementCount() != 1) state.SkipWithError("not read");
  }
  state.SetComplexityN(n);
}

void BM_ReadLWPolyline(benchmark::State& state) { RunPolyline(state, true); }
void BM_ReadPolyline(benchmark::State& state) { RunPolyline(state, false); }
void BM_ReadThickLWPolyline(benchmark::State& state) { RunPolyline(state, true, true); }
BENCHMARK(BM_ReadLWPolyline)->Apply(Doubling<8000>);
BENCHMARK(BM_ReadPolyline)->Apply(Doubling<8000>);
BENCHMARK(BM_ReadThickLWPolyline)->Apply(Doubling<8000>);

void BM_ReadBlockChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string body, entities;
  for (int i = 0; i < n; ++i) {
    Group(body, 0, "BLOCK");
    Group(body, 2, "B" + std::to_string(i));
    if (i + 1 < n) Insert(body, "B" + std::to_string(i + 1), 1);
    else Line(body, 0);
    Group(body, 0, "ENDBLK");
  }
  Insert(entities, "B0", 0);
  const std::string text = Blocks(body, entities);
  for (auto _ : state) {
    state.PauseTiming();
    RestartBenchStores(64 * kDxfMiB, 2048 * kDxfMiB);
    StartDxfDrawing();
    state.ResumeTiming();
    if (!ReadText(text)) state.SkipWithError("not read");
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_ReadBlockChain)->Apply(Doubling<10000>);

}  // namespace
