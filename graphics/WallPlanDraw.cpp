#include "graphics/WallPlanDraw.h"

#include "geom/Punkt3D.h"
#include "graphics/BodyPlanDraw.h"
#include "graphics/HatchPlan.h"
#include "graphics/VisitorGraf.h"
#include "kernel/element_records.h"
#include "kernel/export2d_standin.h"
#include "kernel/face_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/wall_plan.h"
#include "model/StoreyServices.h"
#include "store/MemMem.h"

namespace {

// A line type word of the export polyline above 256 marks an arc segment.
constexpr int32_t kArcLineType = 512;
// An edge without a line type of its own (0) is drawn solid.
int32_t PlainLineType(int32_t word) {
  const int32_t lineType = word > 256 ? word - kArcLineType : word;
  return lineType == 0 ? 1 : lineType;
}

// The floor plan's 2D output on the screen: the collected export polyline is
// drawn as lines at the section height, each segment in the pen (first flag)
// and line type (second flag) of its edge as the cut shows it (display mode
// 5, set by the plan outline); the segments a wall shares with
// the walls joined to it (pen 0) are left out, so joined walls read as one.
// The wall's openings are taken out of its outline, their jambs drawn in the
// attributes of the outline's first segment.
class ScreenWallPlan : public WallPlanOutput {
 public:
  VisitorGraf* visitor = nullptr;
  std::vector<PlanLoop> openings;

  void EXPAUSGABE(int32_t first, int32_t last, int32_t) override {
    if (!visitor || first < 1) return;
    if (last > kExportPolyline) last = kExportPolyline;
    const double h = CEXPPOLY.referenceHeight;
    std::vector<PlanLoop> outline(1);
    int32_t loopStart = first;
    int32_t jambPen = 0, jambLineType = 1;
    for (int32_t i = first; i < last; ++i) {
      const double* a = CEXPLIN.record[i];
      const double* b = CEXPLIN.record[i + 1];
      const double* s = CEXPLIN.record[loopStart];
      outline.back().push_back({a[0], a[1]});
      // Closed loops follow each other; the step from one to the next is no line.
      if (i > loopStart && XYGLEICH(a[0], a[1], s[0], s[1]) != 0) {
        loopStart = i + 1;
        outline.emplace_back();
        continue;
      }
      if (CEXPLIN.flag1[i] == 0) continue;
      if (jambPen == 0) {
        jambPen = CEXPLIN.flag1[i];
        jambLineType = PlainLineType(CEXPLIN.flag2[i]);
      }
      if (visitor->SetColourLineType(CEXPLIN.flag1[i], PlainLineType(CEXPLIN.flag2[i])) == 0) continue;
      if (openings.empty())
        visitor->Line3D(Punkt3D(a[0], a[1], h), Punkt3D(b[0], b[1], h), 0, 0);
      else
        DrawOutsideHoles(*visitor, {a[0], a[1]}, {b[0], b[1]}, h, openings);
    }
    outline.back().push_back({CEXPLIN.record[last][0], CEXPLIN.record[last][1]});
    if (!openings.empty() && jambPen != 0 && visitor->SetColourLineType(jambPen, jambLineType) != 0)
      DrawHoleBorders(*visitor, outline, openings, h);
    HatchPlanLoops(*visitor, outline, openings, h, CurrentPlanHatch());
    openings.clear();
  }
  // The opening's cut at the section height, kept until the outline is drawn.
  void LEERGRUND(int32_t voidObj, int32_t record, int32_t, int32_t, int32_t& error) override {
    error = 0;
    for (PlanLoop& loop : VoidCutLoops(voidObj, record)) openings.push_back(std::move(loop));
  }
  void GESCHSCHNITT(double& below, double& above) override { ::GESCHSCHNITT(below, above); }
};

}  // namespace

void DrawWallSection(VisitorGraf& visitor, int32_t wall, int32_t kind) {
  static ScreenWallPlan plan;
  double from = 0, to = 0, section = 0;
  GESCH2DBEREICH(from, to, section);
  const double savedHeight = CEXPPOLY.referenceHeight;
  const int32_t savedColour = visitor.colour, savedLineType = visitor.lineType;
  CEXPPOLY.referenceHeight = section;
  plan.visitor = &visitor;
  WallPlanOutput* previous = SetWallPlanOutput(&plan);
  int32_t status = 0;
  WANDGRUNDZEIG(wall, kind, status);
  SetWallPlanOutput(previous);
  plan.visitor = nullptr;
  plan.openings.clear();
  CEXPPOLY.referenceHeight = savedHeight;
  visitor.SetColourLineType(savedColour, savedLineType);
}
