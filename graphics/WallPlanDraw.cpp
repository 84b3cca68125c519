#include "graphics/WallPlanDraw.h"

#include "geom/Punkt3D.h"
#include "graphics/VisitorGraf.h"
#include "kernel/export2d_standin.h"
#include "kernel/wall_plan.h"
#include "model/StoreyServices.h"

namespace {

// The floor plan's 2D output on the screen: the collected export polyline is
// drawn as lines at the section height; the segments a wall shares with the
// walls joined to it (first flag 0) are left out, so joined walls read as one.
class ScreenWallPlan : public WallPlanOutput {
 public:
  VisitorGraf* visitor = nullptr;

  void EXPAUSGABE(int32_t first, int32_t last, int32_t) override {
    if (!visitor || first < 1) return;
    if (last > kExportPolyline) last = kExportPolyline;
    const double h = CEXPPOLY.referenceHeight;
    int32_t loopStart = first;
    for (int32_t i = first; i < last; ++i) {
      const double* a = CEXPLIN.record[i];
      const double* b = CEXPLIN.record[i + 1];
      const double* s = CEXPLIN.record[loopStart];
      // Closed loops follow each other; the step from one to the next is no line.
      if (i > loopStart && XYGLEICH(a[0], a[1], s[0], s[1]) != 0) {
        loopStart = i + 1;
        continue;
      }
      if (CEXPLIN.flag1[i] == 0) continue;
      visitor->Line3D(Punkt3D(a[0], a[1], h), Punkt3D(b[0], b[1], h), 0, 0);
    }
  }
  void GESCHSCHNITT(double& below, double& above) override { ::GESCHSCHNITT(below, above); }
};

}  // namespace

void DrawWallSection(VisitorGraf& visitor, int32_t wall, int32_t kind) {
  static ScreenWallPlan plan;
  double from = 0, to = 0, section = 0;
  GESCH2DBEREICH(from, to, section);
  const double savedHeight = CEXPPOLY.referenceHeight;
  CEXPPOLY.referenceHeight = section;
  plan.visitor = &visitor;
  WallPlanOutput* previous = SetWallPlanOutput(&plan);
  int32_t status = 0;
  WANDGRUNDZEIG(wall, kind, status);
  SetWallPlanOutput(previous);
  plan.visitor = nullptr;
  plan.calls.clear();
  CEXPPOLY.referenceHeight = savedHeight;
}
