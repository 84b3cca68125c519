// The full redraw of the drawing model object over large element lists: two
// walks (fills, then lines) through the screen visitor, each line handed to
// its drawing; beside it the bare walk of a std::vector with the same call
// of the lines' colour choice. And kernel texts: storing, reading
// back and freeing through the word store against the same three steps with
// a std::u16string on the heap.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/BenchStores.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorGraf.h"
#include "graphics/ZngModell.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "model/ModelVisitors.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

namespace {

void Restart() { tirk::bench::RestartBenchStores(4u << 20, 256u << 20); }

class VectorRedrawServices : public DrawServices {
 public:
  int32_t GetParInt(int32_t id) override { return id == 5157 ? 1 : 0; }
};

// What the elements' drawing would draw: each line's colour choice counts
// and draws nothing.
int64_t g_sum = 0;
int32_t CountingColourLineType(VisitorGraf& visitor, int32_t pen, int32_t) {
  g_sum += pen + visitor.drawPass;
  return 0;
}

// The model's drawing operations, with the colour choice counting.
class CountingOps {
 public:
  CountingOps() : m_previous(Ao::GetModelVisitorOps()) {
    InstallModelDrawOps();
    Ao::ModelVisitorOps ops = Ao::GetModelVisitorOps();
    ops.setColourLineType = CountingColourLineType;
    Ao::SetModelVisitorOps(ops);
  }
  ~CountingOps() { Ao::SetModelVisitorOps(m_previous); }

 private:
  Ao::ModelVisitorOps m_previous;
};

class NullOutput : public GraphikOutput {
 public:
  NullOutput() {
    SetDeviceRect(0, 0, 1000, 1000);
    SetWindow(Box(0, 0, 100, 100));
  }
  int DrawLine(double, double, double, double) override { return 0; }
  void DrawArcCcw(double, double, double, double, double, double) override {}
  void DrawArcCw(double, double, double, double, double, double) override {}
  void FillPolygonXY(const double*, const double*, int, int) override {}
  void SelectPen() override {}
  void SelectBrush() override {}
  void DrawDevicePoint(const double*) override {}
  void DrawDeviceLine(double, double, double, double) override {}
  void DrawMarker(const double*, int) override {}
};

void BM_ZngModellRedraw(benchmark::State& state) {
  Restart();
  VectorRedrawServices services;
  SetDrawServices(&services);
  CountingOps ops;
  ZngModell model;
  int32_t list = 0;
  // Lines sharing two points.
  const int32_t a = PktMemNew(1, 1, 0), b = PktMemNew(2, 2, 0);
  for (int32_t i = static_cast<int32_t>(state.range(0)); i >= 1; --i) {
    Ao::Line line;
    line.pen = static_cast<int16_t>(i & 0xFF);
    line.points[0] = a;
    line.points[1] = b;
    list = LISPUSH(list, line.Create());
  }
  SETOBJLIS(list);
  NullOutput out;
  const uint64_t keptBefore = Visitor3D::KeptWalks(), retainedBefore = Visitor3D::RetainedWalks();
  for (auto _ : state) model.Draw(&out, out.Window(), 0);
  benchmark::DoNotOptimize(g_sum);
  // Of the redraw's two walks, how many took the objects kept by the walk
  // before, and how many of those drew the lines from their kept fields.
  if (state.iterations() > 0) {
    const auto perRedraw = [&](uint64_t walks) {
      return static_cast<double>(walks) / static_cast<double>(state.iterations());
    };
    state.counters["kept_walks"] = perRedraw(Visitor3D::KeptWalks() - keptBefore);
    state.counters["retained_walks"] = perRedraw(Visitor3D::RetainedWalks() - retainedBefore);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  SetDrawServices(nullptr);
}
BENCHMARK(BM_ZngModellRedraw)->Arg(1000)->Arg(100000);

void BM_VectorWalkReference(benchmark::State& state) {
  VisitorGraf visitor;
  std::vector<int32_t> objects(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < objects.size(); ++i) objects[i] = static_cast<int32_t>(i + 1);
  // Through a function pointer, as the lines' drawing calls it: hidden from
  // the compiler, the call stays a call per item and is not inlined.
  int32_t (*call)(VisitorGraf&, int32_t, int32_t) = CountingColourLineType;
  benchmark::DoNotOptimize(call);
  for (auto _ : state)
    for (int32_t pass : {1, 2}) {
      visitor.drawPass = pass;
      for (int32_t obj : objects) call(visitor, obj & 0xFF, 1);
    }
  benchmark::DoNotOptimize(g_sum);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_VectorWalkReference)->Arg(1000)->Arg(100000);

void BM_KernelTextPutGetFree(benchmark::State& state) {
  Restart();
  const std::u16string text(static_cast<std::size_t>(state.range(0)), u'\u00C4');
  for (auto _ : state) {
    int32_t h = 0;
    MemPutWString(h, text);
    benchmark::DoNotOptimize(MemGetString(h));
    MemFreeString(h);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_KernelTextPutGetFree)->Arg(16)->Arg(1023);

// The same three steps on the heap: the text stored in a block of its own,
// read back as a new string, the block freed.
void BM_U16StringPutGetFreeReference(benchmark::State& state) {
  const std::u16string text(static_cast<std::size_t>(state.range(0)), u'\u00C4');
  for (auto _ : state) {
    auto* stored = new std::u16string(text);
    benchmark::DoNotOptimize(stored);
    std::u16string read = *stored;
    benchmark::DoNotOptimize(read);
    delete stored;
  }
  state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_U16StringPutGetFreeReference)->Arg(16)->Arg(1023);

}  // namespace
