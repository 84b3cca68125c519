// Reading a layer section of 8192 layers and merging it into a full table:
// every record looks up a layer by name or description. The table's own
// lookups are linear scans (BM_LinearLookups shows what one pass of them
// costs); reading and merging use hashed lookups with the same answers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/MessageService.h"
#include "bench/common/BenchStores.h"
#include "model/ALayerTabelle.h"
#include "model/LayerText.h"
#include "store/CadFile.h"
#include "store/MemMem.h"

namespace {

constexpr int kVersion = 2203;

// The full table's warning goes nowhere while benchmarking.
struct Quiet : MessageService {
  int ShowBox(const BoxRequest&) override { return kBoxOk; }
  void Beep(BoxKind) override {}
};
Quiet g_quiet;
const bool g_quietInstalled = (SetMessageService(&g_quiet), true);

std::u16string Text(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A full table: layers "0" to "8191", described "Ebene 0" ...
void FillTable(ALayerTabelle& t, int shift) {
  t.Reset();
  for (int i = 1; i < ALayerTabelle::kMaxLayers; ++i) {
    ALayer l;
    l.name = tirk::model::NumberText(i + shift);
    l.description = Text("Ebene " + std::to_string(i + shift));
    l.colour = 1 + i % 7;
    t.Add(l);
  }
}

class SectionFile {
 public:
  SectionFile() {
    m_path = std::filesystem::path(tirk::bench::BenchRunDir()) / "bench_layers.3d";
    ALayerTabelle t;
    // Half of the file's layers match the target's, half are new to it.
    FillTable(t, ALayerTabelle::kMaxLayers / 2);
    CadFile f(m_path, "wb");
    f.SetFormat(1, kVersion);
    t.Write(f, 0);
  }
  ~SectionFile() {
    std::error_code ec;
    std::filesystem::remove(m_path, ec);
  }
  std::unique_ptr<CadFile> Open() const {
    auto f = std::make_unique<CadFile>(m_path, "rb");
    f->SetFormat(1, kVersion);
    f->ReadInt();
    return f;
  }
  // The target filled again and the file opened, untimed.
  std::unique_ptr<CadFile> OpenForFullTable(benchmark::State& state, ALayerTabelle& target) const {
    state.PauseTiming();
    FillTable(target, 0);
    auto f = Open();
    state.ResumeTiming();
    return f;
  }

 private:
  std::filesystem::path m_path;
};

// The merge in the import mode of the run; its undo list is freed untimed.
void TimedMerge(benchmark::State& state, ALayerTabelle& target, ALayerTabelle& inserted) {
  int32_t undo = 0;
  target.Merge(inserted, static_cast<int>(state.range(0)), &undo);
  state.PauseTiming();
  target.FreeUndoList(&undo);
  state.ResumeTiming();
}

void BM_ReadSection(benchmark::State& state) {
  SectionFile file;
  ALayerTabelle target;
  for (auto _ : state) {
    auto f = file.OpenForFullTable(state, target);
    target.Read(*f, 1, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(target.GetLayerCount());
  }
}
BENCHMARK(BM_ReadSection)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_ReadAndMergeIntoFullTable(benchmark::State& state) {
  MemMemInit();
  SectionFile file;
  ALayerTabelle target;
  for (auto _ : state) {
    auto f = file.OpenForFullTable(state, target);
    ALayerTabelle inserted;
    inserted.Read(*f, 1, 0);
    TimedMerge(state, target, inserted);
  }
}
BENCHMARK(BM_ReadAndMergeIntoFullTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The merge alone, of a table read once.
void BM_MergeIntoFullTable(benchmark::State& state) {
  MemMemInit();
  SectionFile file;
  ALayerTabelle inserted;
  {
    auto f = file.Open();
    inserted.Read(*f, 1, 0);
  }
  ALayerTabelle target;
  for (auto _ : state) {
    state.PauseTiming();
    FillTable(target, 0);
    state.ResumeTiming();
    TimedMerge(state, target, inserted);
  }
}
BENCHMARK(BM_MergeIntoFullTable)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Merging by description when every number is taken: half a table of
// layers "1" to "4095" receives as many new layers under the same numbers,
// each of which needs the next free number.
void BM_MergeNewNumbers(benchmark::State& state) {
  ALayerTabelle inserted;
  for (int i = 1; i < ALayerTabelle::kMaxLayers / 2; ++i) {
    ALayer l;
    l.name = tirk::model::NumberText(i);
    l.description = Text("Neu " + std::to_string(i));
    inserted.Add(l);
  }
  ALayerTabelle target;
  for (auto _ : state) {
    state.PauseTiming();
    target.Reset();
    for (int i = 1; i < ALayerTabelle::kMaxLayers / 2; ++i) {
      ALayer l;
      l.name = tirk::model::NumberText(i);
      l.description = Text("Alt " + std::to_string(i));
      target.Add(l);
    }
    state.ResumeTiming();
    target.Merge(inserted, 2, nullptr);
    benchmark::DoNotOptimize(target.GetLayerCount());
  }
}
BENCHMARK(BM_MergeNewNumbers)->Unit(benchmark::kMillisecond);

// One linear name lookup per layer of the section, as the table's FindName answers it.
void BM_LinearLookups(benchmark::State& state) {
  ALayerTabelle target;
  FillTable(target, 0);
  for (auto _ : state) {
    int64_t found = 0;
    for (int i = 0; i < ALayerTabelle::kMaxLayers; ++i)
      found += target.FindName(tirk::model::NumberText(i + ALayerTabelle::kMaxLayers / 2));
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LinearLookups)->Unit(benchmark::kMillisecond);

}  // namespace
