// The layer grid is virtual: opening it and scrolling through it asks only
// for the cells on the screen, so a table of 10,000 layers opens as fast as
// one of 100. Measures opening (grid made, laid out and painted once) and
// one page of scrolling, and reports how many cell texts were read.
#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <string>

#include "app/gui/grid/XGridLayer.h"
#include "bench/common/BenchWxApp.h"
#include "model/ALayerTabelle.h"

namespace {

ALayerTabelle& Table(int layers) {
  static ALayerTabelle tables[2];
  ALayerTabelle& t = tables[layers > 1000 ? 1 : 0];
  if (t.GetLayerCount() < layers) {
    t.Reset();
    for (int i = 1; i < layers; ++i) {
      ALayer l;
      const std::string n = std::to_string(i);
      l.name.assign(n.begin(), n.end());
      l.description = u"Ebene" + l.name;
      t.Add(l);
    }
    t.SortIndex();
  }
  return t;
}

void Pump() { wxYield(); }

// The frame the grid is opened in, shown; null, and the benchmark skipped,
// without a display.
wxFrame* ShownFrame(benchmark::State& state) {
  if (!StartBenchWx()) {
    state.SkipWithError("no display");
    return nullptr;
  }
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(700, 400));
  frame->Show();
  return frame;
}

void BM_OpenLayerGrid(benchmark::State& state) {
  wxFrame* frame = ShownFrame(state);
  if (!frame) return;
  ALayerTabelle& table = Table(static_cast<int>(state.range(0)));
  long reads = 0;
  for (auto _ : state) {
    auto* grid = new XGridLayer(frame, table);
    grid->SetSize(frame->GetClientSize());
    grid->InitGrid(0, 0);
    // Open means painted once: the first cells have been read.
    for (int k = 0; k < 200 && grid->CellReads() == 0; ++k) {
      grid->Update();
      Pump();
    }
    reads = grid->CellReads();
    state.PauseTiming();
    grid->Destroy();
    Pump();
    state.ResumeTiming();
  }
  state.counters["cells_read"] = static_cast<double>(reads);
  frame->Destroy();
  Pump();
}
BENCHMARK(BM_OpenLayerGrid)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ScrollLayerGrid(benchmark::State& state) {
  wxFrame* frame = ShownFrame(state);
  if (!frame) return;
  ALayerTabelle& table = Table(static_cast<int>(state.range(0)));
  auto* grid = new XGridLayer(frame, table);
  grid->SetSize(frame->GetClientSize());
  grid->InitGrid(0, 0);
  Pump();
  int row = 0;
  const long before = grid->CellReads();
  for (auto _ : state) {
    row = (row + 15) % grid->GetNumberRows();
    grid->MakeCellVisible(row, 0);
    grid->Update();
    Pump();
  }
  state.counters["cells_read_per_page"] =
      static_cast<double>(grid->CellReads() - before) / static_cast<double>(state.iterations());
  frame->Destroy();
  Pump();
}
BENCHMARK(BM_ScrollLayerGrid)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
