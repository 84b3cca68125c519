// The full redraw of the drawing model object over large element lists: two
// walks (fills, then lines) through the screen visitor, each element handed
// to its drawing operation; beside it the bare walk of a std::vector with the
// same calls through the same interface. And kernel texts: storing, reading
// back and freeing through the word store against the same three steps with
// a std::u16string on the heap.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/BenchStores.h"
#include "geom/Box.h"
#include "graphics/DrawServices.h"
#include "graphics/GraphikOutput.h"
#include "graphics/VisitorGraf.h"
#include "graphics/ZngModell.h"
#include "kernel/element_list.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/KernelText.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

namespace {

void Restart() { tirk::bench::RestartBenchStores(4u << 20, 256u << 20); }

// Counts what an element's drawing operation would draw.
class CountingServices : public DrawServices {
 public:
  int32_t GetParInt(int32_t id) override { return id == 5157 ? 1 : 0; }
  int32_t DrawObject(VisitorGraf& visitor, int32_t obj, int32_t) override {
    sum += obj + visitor.drawPass;
    return 0;
  }
  int64_t sum = 0;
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
  CountingServices services;
  SetDrawServices(&services);
  ZngModell model;
  int32_t list = 0;
  // Texts: a kind that draws through the drawing services' stand-in.
  for (int32_t i = static_cast<int32_t>(state.range(0)); i >= 1; --i) {
    int32_t obj = 0;
    NEWOBJ(obj, 1, 11, 1, 0);
    list = LISPUSH(list, obj);
  }
  SETOBJLIS(list);
  NullOutput out;
  for (auto _ : state) model.Draw(&out, out.Window(), 0);
  benchmark::DoNotOptimize(services.sum);
  state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
  SetDrawServices(nullptr);
}
BENCHMARK(BM_ZngModellRedraw)->Arg(1000)->Arg(100000);

void BM_VectorWalkReference(benchmark::State& state) {
  CountingServices services;
  VisitorGraf visitor;
  std::vector<int32_t> objects(static_cast<std::size_t>(state.range(0)));
  for (std::size_t i = 0; i < objects.size(); ++i) objects[i] = static_cast<int32_t>(i + 1);
  // Through the services' interface, as the model's walk calls them: hidden
  // from the compiler, the call stays a call per item and is not inlined.
  DrawServices* calls = &services;
  benchmark::DoNotOptimize(calls);
  for (auto _ : state)
    for (int32_t pass : {1, 2}) {
      visitor.drawPass = pass;
      for (int32_t obj : objects) calls->DrawObject(visitor, obj, 0);
    }
  benchmark::DoNotOptimize(services.sum);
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
