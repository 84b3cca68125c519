#include "kernel/figlist_export.h"

#include "kernel/element_kinds.h"
#include "kernel/arc_export.h"
#include "kernel/edge_export.h"
#include "kernel/export2d_writers.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

namespace {

// Writes one figure (its object table entry read); false when its subtype
// is not written.
bool ExportFigure(int32_t figure, const ObjEntry& e, int32_t mode, int32_t output, int32_t layer) {
  if (e.type == type_code::kLine) {
    KANTLIN(e.rec, mode, output, layer);
    return true;
  }
  if (e.type == type_code::kFourPointArc) {
    ZNGBOG4P(figure, layer, 0);
    return true;
  }
  return false;
}

// The unmarked active figures of the list with their entries, each entry
// read once.
template <typename Visit>
void EachWritable(int32_t figures, Visit visit) {
  int32_t cursor = figures, figure = 0;
  while (MemListNext(cursor, figure) != 0) {
    if (figure < 1 || IdxIsMarkedInLine(figure)) continue;
    const ObjEntry e = ReadObjInLine(figure);
    if (e.act > 0) visit(figure, e);
  }
}

}  // namespace

void FIGLISEXP(const int32_t& figures, const int32_t& mode, const int32_t& output, const int32_t& layer) {
  if (output == 1) EXPBOGRES();
  EachWritable(figures, [&](int32_t figure, const ObjEntry& e) { ExportFigure(figure, e, mode, output, layer); });
  if (output == 1) EXPBOGFLUSH();
}

void FIGLISTEXP(const int32_t* lists, const int32_t& count, const int32_t& mode, const int32_t& output,
                const int32_t& layer) {
  for (int32_t i = 0; i < count; ++i) FIGLISEXP(lists[i], mode, output, layer);
}

void FIGLISEXP2D(const int32_t& figures, const int32_t& mode, const int32_t& layer) {
  if (CBEFEHL.export2DFile == 0) return;
  constexpr int32_t kShown = 1, kFile = 1;
  EXPBOGRES();
  const Export2DLineRun lines;
  EachWritable(figures, [&](int32_t figure, const ObjEntry& e) {
    if (ExportFigure(figure, e, kShown, kFile, layer) && mode == 0) IdxMarkInLine(figure, true);
  });
  EXPBOGFLUSH();
}

void KANTRESET() { CKANT = {1, 0, 0, 0, 0, 0}; }
