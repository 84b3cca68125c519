#pragma once
// The drawing of the kernel data section benchmarks (the test word records
// and the model's records alike): solids and walls by turns, each a box of 8
// points, 12 edges and 6 faces, and the timed loops of writing and reading the
// section and of copying and moving a selection under a translation.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/common/BenchStores.h"
#include "kernel/element_file.h"
#include "kernel/element_records.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/type_filter.h"
#include "store/CadFile.h"

namespace tirk::bench {

// What tells the two benchmarks apart.
struct KernelDrawingBench {
  // Run once before the first drawing: the record kinds and services.
  void (*startOnce)();
  // Which of a box's faces (bottom, top, then the sides round) goes on each
  // of a wall's six face lists.
  std::array<int, 6> wallFaceOrder;
  // Stem of the section file's name.
  const char* sectionStem;
};

inline std::filesystem::path SectionPath(const KernelDrawingBench& b) {
  return std::filesystem::path(BenchRunDir()) / (std::string(b.sectionStem) + ".3d");
}

inline void EmptyDrawing(const KernelDrawingBench& b) {
  static bool started = false;
  if (!started) {
    started = true;
    UseBenchStoreBudget(64u << 20, 1024u << 20);
    b.startOnce();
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

inline int32_t BoxArea(int32_t type, const int32_t* figs) {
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
inline void Box(double x, double y, int32_t& figures, int32_t faces[6]) {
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
  faces[0] = BoxArea(1, bottom);
  faces[1] = BoxArea(1, top);
  for (int i = 0; i < 4; ++i) {
    const int32_t f[4] = {bottom[i], side[(i + 1) % 4], top[i], side[i]};
    faces[2 + i] = BoxArea(3, f);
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

// n elements in a list, on an empty drawing: solids and walls by turns.
inline int32_t Drawing(const KernelDrawingBench& b, int32_t n) {
  EmptyDrawing(b);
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
      for (int k = 0; k < 6; ++k) w.faces[k] = LISPUSH(0, faces[b.wallFaceOrder[k]]);
      w.edges[8] = figures;
      obj = Records().putWall(w);
    }
    list = LISPUSH(list, obj);
  }
  REVLIS(list);
  return list;
}

// The section file, open for writing (1) or reading (0) as the drawing file.
struct SectionFile {
  SectionFile(const KernelDrawingBench& b, int mode) : file(CadFileOpen(SectionPath(b), mode)) {
    file->SetFormat(1, kDrawingFileVersion);
    CDATEI.file = CadFileAttach(file.get());
  }
  ~SectionFile() {
    CadFileDetach(CDATEI.file);
    CDATEI.file = 0;
  }
  std::unique_ptr<CadFile> file;
};

inline void RunWriteKernelData(benchmark::State& state, const KernelDrawingBench& b) {
  const int32_t list = Drawing(b, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    SectionFile out(b, 1);
    BeginKernelDataWrite();
    if (SICHKERNDATEN(list) != 0) state.SkipWithError("write failed");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(SectionPath(b));
}

// With countRead, each timed read also walks the list read and fails the run
// when elements are missing.
inline void RunReadKernelData(benchmark::State& state, const KernelDrawingBench& b, bool countRead) {
  {
    const int32_t list = Drawing(b, static_cast<int32_t>(state.range(0)));
    SectionFile out(b, 1);
    BeginKernelDataWrite();
    SICHKERNDATEN(list);
  }
  for (auto _ : state) {
    state.PauseTiming();
    EmptyDrawing(b);
    state.ResumeTiming();
    SectionFile in(b, 0);
    IDXSETCHECK(0);
    PKTSETCHECK(0);
    BeginKernelDataRead(kDrawingFileVersion);
    int32_t read = 0;
    if (ReadKernelDataSection(read) != 0) state.SkipWithError("read failed");
    IDXSETCHECK(1);
    PKTSETCHECK(1);
    if (countRead) {
      int64_t count = 0;
      for (int32_t cursor = read, obj = 0; LISNEXT(cursor, obj) != 0;) ++count;
      if (count != state.range(0)) state.SkipWithError("elements lost");
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  std::filesystem::remove(SectionPath(b));
}

inline void RunCopySelection(benchmark::State& state, const KernelDrawingBench& b) {
  double m[16];
  KernelIdentity(m);
  m[12] = 1000.0;
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t list = Drawing(b, static_cast<int32_t>(state.range(0)));
    state.ResumeTiming();
    benchmark::DoNotOptimize(KOPOBJLISM(list, m, 0, 0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

inline void RunMoveSelection(benchmark::State& state, const KernelDrawingBench& b) {
  for (auto _ : state) {
    state.PauseTiming();
    const int32_t list = Drawing(b, static_cast<int32_t>(state.range(0)));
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

}  // namespace tirk::bench
