// The kernel data section and the list walkers on the model's own records:
// writing and reading 50,000 elements (solids and walls by turns, each a box
// of 8 points, 12 edges and 6 faces), and copying and moving a selection of
// 10,000 of them under a translation. The kernel's own benchmark runs the
// same drawing on its stand-in records.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "kernel/KernelServices.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "model/ModelStartup.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreFrame.h"

namespace {

bool BenchSwapFile(std::string_view prefix, std::string& path) {
  const char* dir = std::getenv("TMPDIR");
  std::string name = std::string(dir && dir[0] == '/' ? dir : "/tmp") + "/" + std::string(prefix) + "XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) return false;
  close(fd);
  path = name;
  return true;
}

std::filesystem::path SectionPath() {
  const char* dir = std::getenv("TMPDIR");
  return std::filesystem::path(dir && dir[0] == '/' ? dir : "/tmp") /
         ("tirk_bench_model_section_" + std::to_string(getpid()) + ".3d");
}

// The model's 2D figure creator for the kernel (repairs of walls read).
class BenchServices : public KernelServices {
 public:
  int32_t PUTFIG(int32_t typeCode, int32_t pen, int32_t lineType, const int32_t* points, int32_t count) override {
    if (typeCode != 1 || count < 2) return 0;
    return Records().putLine(pen, lineType, points);
  }
};

void EmptyDrawing() {
  static bool started = false;
  if (!started) {
    started = true;
    static tirk::store::StoreBudget budget;
    budget = {64u << 20, 1024u << 20, static_cast<uint32_t>(sysconf(_SC_PAGESIZE))};
    tirk::store::SetStoreTempFileHook(BenchSwapFile);
    tirk::store::SetStoreBudgetOverride(&budget);
    static BenchServices services;
    SetKernelServices(&services);
    SATZARTINIT();
    InitModelKinds();
  }
  PktMemInit();
  MemMemInit();
  IdxMemInit();
  CALLG.runningElement = 0;
  CALLG.runningFace = 0;
  CALLG.tolerance = kKernelTolerance;
  KernelIdentity(CALLG.view.worldToView);
  KernelIdentity(CALLG.view.viewToWorld);
  RESTYPMOD();
}

int32_t Area(int32_t type, const int32_t* figs) {
  int32_t list = 0;
  for (int i = 3; i >= 0; --i) {
    REFOBJ(figs[i]);
    list = LISPUSH(list, figs[i]);
  }
  AreaFields f;
  f.type = type;
  f.outline = list;
  return Records().putArea(f);
}

// A box's 12 edges and 6 faces (bottom, top, then the sides round); the
// faces hold the edges.
void Box(double x, double y, int32_t& figures, int32_t faces[6]) {
  int32_t p[8];
  for (int i = 0; i < 8; ++i) {
    const double px = x + (((i & 1) ^ ((i >> 1) & 1)) ? 2.0 : 0.0);
    PKTNEU(px, y + ((i & 2) ? 1.0 : 0.0), i < 4 ? 0.0 : 3.0, p[i]);
  }
  int32_t bottom[4], top[4], side[4];
  auto line = [](int32_t a, int32_t b) {
    PKTREF(a);
    PKTREF(b);
    const int32_t pts[2] = {a, b};
    return Records().putLine(1, 1, pts);
  };
  for (int i = 0; i < 4; ++i) {
    bottom[i] = line(p[i], p[(i + 1) % 4]);
    top[i] = line(p[4 + i], p[4 + (i + 1) % 4]);
    side[i] = line(p[i], p[4 + i]);
  }
  for (int i = 0; i < 8; ++i) PKTLOES(p[i]);
  faces[0] = Area(1, bottom);
  faces[1] = Area(1, top);
  for (int i = 0; i < 4; ++i) {
    const int32_t f[4] = {bottom[i], side[(i + 1) % 4], top[i], side[i]};
    faces[2 + i] = Area(3, f);
  }
  figures = 0;
  for (int i = 3; i >= 0; --i) {
    figures = LISPUSH(figures, side[i]);
    figures = LISPUSH(figures, top[i]);
    figures = LISPUSH(figures, bottom[i]);
  }
  for (int i = 0; i < 4; ++i) {
    DELRECOBJ(bottom[i]);
    DELRECOBJ(top[i]);
    DELRECOBJ(side[i]);
  }
}

// n elements in a list: the model's solids and walls by turns. A wall's
// faces go on the lists of base, top, left and right end, front and back.
int32_t Drawing(int32_t n) {
  EmptyDrawing();
  int32_t list = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t figures = 0, faces[6];
    Box((i % 200) * 3.0, (i / 200) * 2.0, figures, faces);
    int32_t obj = 0;
    if (i % 2 == 0) {
      BodyFields f;
      f.layer = 1;
      f.material = 3;
      f.figures = figures;
      for (int k = 5; k >= 0; --k) f.faces = LISPUSH(f.faces, faces[k]);
      NEWOBJ(obj, 2, 1, 1, Records().putBody(ElementKind::Voll, f));
    } else {
      WallFields w;
      w.layer = 2;
      w.material = 4;
      const int32_t byList[6] = {faces[0], faces[1], faces[5], faces[3], faces[2], faces[4]};
      for (int k = 0; k < 6; ++k) w.faces[k] = LISPUSH(0, byList[k]);
      w.edges[8] = figures;
      obj = Records().putWall(w);
    }
    list = LISPUSH(list, obj);
  }
  REVLIS(list);
  return list;
}

struct SectionFile {
  explicit SectionFile(int mode) : file(CadFileOpen(SectionPath(), mode)) {
    file->SetFormat(1, kDrawingFileVersion);
    CDATEI.file = CadFileAttach(file.get());
  }
  ~SectionFile() {
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
  }
  std::unique_ptr<CadFile> file;
};

void BM_ModelWriteKernelData(benchmark::State& state) {
  const int32_t list = Drawing(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    SectionFile out(1);
    BeginKernelDataWrite();
    if (SICHKERNDATEN(list) != 0) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(SectionPath());
}
BENCHMARK(BM_ModelWriteKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ModelReadKernelData(benchmark::State& state) {
  {
    const int32_t list = Drawing(static_cast<int32_t>(state.range(0)));
    SectionFile out(1);
    BeginKernelDataWrite();
    SICHKERNDATEN(list);
  }
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDrawing();
    state.ResumeTiming();
    SectionFile in(0);
    IDXSETCHECK(0);
    PKTSETCHECK(0);
    BeginKernelDataRead(kDrawingFileVersion);
    int32_t read = 0;
    if (ReadKernelDataSection(read) != 0) state.SkipWithError("read failed");
    IDXSETCHECK(1);
    PKTSETCHECK(1);
    int64_t count = 0;
    for (int32_t cursor = read, obj = 0; LISNEXT(cursor, obj) != 0;) ++count;
    if (count != state.range(0)) state.SkipWithError("elements lost");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(SectionPath());
}
BENCHMARK(BM_ModelReadKernelData)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_ModelCopySelection(benchmark::State& state) {
  double m[16];
  KernelIdentity(m);
  m[12] = 1000.0;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t list = Drawing(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(KOPOBJLISM(list, m, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelCopySelection)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ModelMoveSelection(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t list = Drawing(static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    CALLG.manip.mode = 4;
    CALLG.manip.orientation = 0;
    KernelIdentity(CALLG.manip.matrix);
    CALLG.manip.matrix[13] = 500.0;
    CALLG.manip.journal = 0;
    IDXSETTAG(0, 0);
    PKTSETTAG(0, 0);
    TRAFOBJLIS(list);
    ERSOBJLIS2(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelMoveSelection)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
