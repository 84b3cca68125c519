#include "graphics/WallPlanDraw.h"

#include "geom/Punkt3D.h"
#include "graphics/BodyPlanDraw.h"
#include "graphics/HatchPlan.h"
#include "graphics/VisitorGraf.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/face_lists.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/section_buffer.h"
#include "kernel/wall_export.h"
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
  // The jambs of the openings cut into the outline (their pieces on the
  // wall's sides are hidden in the outline already).
  struct Jamb {
    PlanPoint a, b;
    int32_t pen, lineType;
  };
  std::vector<Jamb> jambs;
  bool spliced = false;

  // The export's plan outline with the openings cut into its sides; the
  // openings' rings stay for the hatch, their drawn edges as jambs.
  void WANDUMRISS(int32_t wall, int32_t markers[5], int32_t& status) override {
    status = 1;
    spliced = false;
    const ObjEntry e = ReadObj(wall);
    if (e.cls != 2 || e.type != 61) return;
    const int32_t savedUnt = CDBUF.DBUFUNT, savedAnz = CDBUF.DBUFANZ, savedOfs = CDBUF.DBUFOFS;
    double cx = 0, cy = 0;
    int32_t shape = 0;
    WANDGRUNDUMRISS(e.rec, cx, cy, shape, status);
    const int32_t at = CEXPLIN.count < 1 ? 1 : CEXPLIN.count;
    const int32_t n = CWANDSEIT.WUMRANZ;
    if (status == 0 && at + n - 1 <= kExportPolyline) {
      for (int32_t i = 1; i <= n; ++i) {
        std::copy(std::begin(CDBUF.DBUF[i]), std::end(CDBUF.DBUF[i]), CEXPLIN.record[at + i - 1]);
        CEXPLIN.record[at + i - 1][2] = 0.0;
        CEXPLIN.flag1[at + i - 1] = CDBUF.DBUFATT[i][0];
        CEXPLIN.flag2[at + i - 1] = CDBUF.DBUFATT[i][1];
      }
      CEXPLIN.count = at + n;
      const int32_t runs[5] = {CWANDSEIT.WSEITA1, CWANDSEIT.WSEITA2, CWANDSEIT.WSEITB1, CWANDSEIT.WSEITB2,
                               CWANDSEIT.WUMRANZ};
      for (int k = 0; k < 5; ++k) markers[k] = at + runs[k] - 1;
      // Each ring from the top down to its end mark; its edge from entry k
      // runs to k - 1.
      for (int32_t top = kSectionBufferEntries; top > CDBUF.DBUFANZ;) {
        int32_t bottom = top;
        while (bottom > CDBUF.DBUFANZ + 1 && CDBUF.DBUF[bottom][2] != 1.0) --bottom;
        PlanLoop ring;
        for (int32_t k = top; k >= bottom; --k) {
          ring.push_back({CDBUF.DBUF[k][0], CDBUF.DBUF[k][1]});
          if (k > bottom && CDBUF.DBUFATT[k][0] != 0 && CDBUF.DBUFATT[k][1] != 0)
            jambs.push_back({{CDBUF.DBUF[k][0], CDBUF.DBUF[k][1]},
                             {CDBUF.DBUF[k - 1][0], CDBUF.DBUF[k - 1][1]},
                             CDBUF.DBUFATT[k][0],
                             PlainLineType(CDBUF.DBUFATT[k][1])});
        }
        openings.push_back(std::move(ring));
        top = bottom - 1;
      }
      spliced = true;
    } else {
      status = 1;
    }
    CDBUF.DBUFUNT = savedUnt;
    CDBUF.DBUFANZ = savedAnz;
    CDBUF.DBUFOFS = savedOfs;
  }

  void EXPAUSGABE(int32_t first, int32_t last, int32_t) override {
    if (spliced) {
      DrawSpliced(first, last);
      return;
    }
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
      // Runs follow each other; the step from one to the next is no line.
      const bool runEnds = CEXPLIN.flag1[i] == 0 && CEXPLIN.flag2[i] == kRunBreak;
      if (runEnds || (i > loopStart && XYGLEICH(a[0], a[1], s[0], s[1]) != 0)) {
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
  // The wall's parts below or above the storey band, as seen from above.
  void KOERPERSCHNITT(const int32_t faces[9], int32_t kind, int32_t, int32_t) override {
    if (visitor) DrawFacesInDepth(*visitor, faces, kWallLists, kind);
  }
  // The opening's cut at the section height, kept until the outline is
  // drawn; an outline with its openings cut in already needs none.
  void LEERGRUND(int32_t voidObj, int32_t record, int32_t, int32_t, int32_t& error) override {
    error = 0;
    if (spliced) return;
    for (PlanLoop& loop : VoidCutLoops(voidObj, record)) openings.push_back(std::move(loop));
  }

  // The outline's drawn segments, the jambs, and the hatch of the cut face
  // less the openings.
  void DrawSpliced(int32_t first, int32_t last) {
    spliced = false;
    if (!visitor || first < 1) return;
    if (last > kExportPolyline) last = kExportPolyline;
    const double h = CEXPPOLY.referenceHeight;
    std::vector<PlanLoop> outline(1);
    for (int32_t i = first; i < last; ++i) {
      const double* a = CEXPLIN.record[i];
      const double* b = CEXPLIN.record[i + 1];
      outline.back().push_back({a[0], a[1]});
      if (CEXPLIN.flag1[i] == 0 || CEXPLIN.flag2[i] == 0) continue;
      if (visitor->SetColourLineType(CEXPLIN.flag1[i], PlainLineType(CEXPLIN.flag2[i])) == 0) continue;
      visitor->Line3D(Punkt3D(a[0], a[1], h), Punkt3D(b[0], b[1], h), 0, 0);
    }
    outline.back().push_back({CEXPLIN.record[last][0], CEXPLIN.record[last][1]});
    for (const Jamb& j : jambs)
      if (visitor->SetColourLineType(j.pen, j.lineType) != 0)
        visitor->Line3D(Punkt3D(j.a.x, j.a.y, h), Punkt3D(j.b.x, j.b.y, h), 0, 0);
    HatchPlanLoops(*visitor, outline, openings, h, CurrentPlanHatch());
    openings.clear();
    jambs.clear();
  }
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
  plan.jambs.clear();
  plan.spliced = false;
  CEXPPOLY.referenceHeight = savedHeight;
  visitor.SetColourLineType(savedColour, savedLineType);
}
