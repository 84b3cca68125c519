#include "graphics/BodyPlanDraw.h"
#include "graphics/HatchPlan.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "geom/Punkt3D.h"
#include "graphics/VisitorGraf.h"
#include "kernel/body_export.h"
#include "kernel/section_buffer.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "model/StoreyServices.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr double kTol = 1e-6;
constexpr int32_t kBogen4P = 10;
// Parts above the cut are drawn dashed.
constexpr int32_t kDashed = 2;

struct CutOverride {
  const VisitorGraf* visitor = nullptr;
  double height = 0.0;
};
CutOverride g_override;

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

double SegmentDistance(PlanPoint p, PlanPoint a, PlanPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool OnBorder(const PlanLoop& loop, PlanPoint p) {
  for (std::size_t i = 0; i + 1 < loop.size(); ++i)
    if (SegmentDistance(p, loop[i], loop[i + 1]) <= kTol) return true;
  return loop.size() > 1 && SegmentDistance(p, loop.back(), loop.front()) <= kTol;
}

// Crossings of a ray to the right of p with the loop's edges (even-odd rule).
int Crossings(const PlanLoop& loop, PlanPoint p) {
  int n = 0;
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const PlanPoint a = loop[j], b = loop[i];
    if ((a.y > p.y) == (b.y > p.y)) continue;
    if (p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) ++n;
  }
  return n;
}

bool Inside(const std::vector<PlanLoop>& loops, PlanPoint p) {
  int n = 0;
  for (const PlanLoop& loop : loops)
    if (!loop.empty()) n += Crossings(loop, p);
  return n % 2 == 1;
}

bool InHole(const PlanLoop& hole, PlanPoint p) { return OnBorder(hole, p) || Crossings(hole, p) % 2 == 1; }

// The parameters along a-b where the loops' edges cross or touch it.
void AddCuts(PlanPoint a, PlanPoint b, const PlanLoop& loop, std::vector<double>& cuts) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= 0 || loop.size() < 2) return;
  for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
    const PlanPoint r = loop[j], s = loop[i];
    const double ex = s.x - r.x, ey = s.y - r.y;
    const double den = Cross(dx, dy, ex, ey);
    const double rx = r.x - a.x, ry = r.y - a.y;
    if (std::fabs(den) > 1e-12 * std::sqrt(len2 * (ex * ex + ey * ey))) {
      const double t = Cross(rx, ry, ex, ey) / den, u = Cross(rx, ry, dx, dy) / den;
      if (t > 0 && t < 1 && u >= -kTol && u <= 1 + kTol) cuts.push_back(t);
    } else if (std::fabs(Cross(rx, ry, dx, dy)) <= kTol * std::sqrt(len2)) {
      // On one line: the edge's ends split the segment.
      for (PlanPoint q : {r, s}) {
        const double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2;
        if (t > 0 && t < 1) cuts.push_back(t);
      }
    }
  }
}

// Draws the pieces of a-b that the test keeps, neighbouring kept pieces as
// one line, so no end point appears where there is none.
template <class Keep>
void DrawPieces(VisitorGraf& visitor, PlanPoint a, PlanPoint b, double h, std::vector<double> cuts, Keep keep) {
  cuts.push_back(0.0);
  cuts.push_back(1.0);
  std::sort(cuts.begin(), cuts.end());
  const auto at = [&](double t) { return PlanPoint{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; };
  const double len = std::hypot(b.x - a.x, b.y - a.y);
  double start = -1.0;
  double end = 0.0;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    if ((cuts[i + 1] - cuts[i]) * len <= kTol) continue;
    if (keep(at((cuts[i] + cuts[i + 1]) / 2))) {
      if (start < 0) start = cuts[i];
      end = cuts[i + 1];
      continue;
    }
    if (start >= 0) {
      const PlanPoint p = at(start), q = at(end);
      visitor.Line3D(Punkt3D(p.x, p.y, h), Punkt3D(q.x, q.y, h), 0, 0);
    }
    start = -1.0;
  }
  if (start >= 0) {
    const PlanPoint p = at(start), q = at(end);
    visitor.Line3D(Punkt3D(p.x, p.y, h), Punkt3D(q.x, q.y, h), 0, 0);
  }
}

// The section buffer's entries first..last as loops: a polygon ends at an
// entry marked z = 1.0; an open run (separate cut segments) also ends where
// an edge of colour 0 would follow, since no edge joins it to the next.
std::vector<PlanLoop> RowLoops(int32_t first, int32_t last) {
  std::vector<PlanLoop> loops;
  first = std::max(first, 1);
  last = std::min(last, kExportRows);
  PlanLoop loop;
  const auto closed = [](const PlanLoop& l) {
    return l.size() > 2 && std::hypot(l.front().x - l.back().x, l.front().y - l.back().y) <= kTol;
  };
  const auto finish = [&] {
    if (loop.empty()) return;
    if (closed(loop)) {
      loops.push_back(std::move(loop));
    } else {
      PlanLoop run;
      for (const PlanPoint& p : loop) {
        run.push_back(p);
        if (!p.drawn) {
          if (run.size() > 1) loops.push_back(std::move(run));
          run.clear();
        }
      }
      if (run.size() > 1) loops.push_back(std::move(run));
    }
    loop.clear();
  };
  for (int32_t i = first; i <= last; ++i) {
    loop.push_back({CDBUF.DBUF[i][0], CDBUF.DBUF[i][1], CDBUF.DBUFATT[i][0] != 0});
    if (CDBUF.DBUF[i][2] == 1.0) finish();
  }
  finish();
  return loops;
}

// The screen's side of the kernel's plan cuts: the cut outline is drawn
// through the visitor at the reference height with the voids taken out;
// the figures below and above the cut are drawn as seen from above.
class ScreenBodyPlan : public Export2DPolygons {
 public:
  VisitorGraf* visitor = nullptr;
  // A void drawn on its own: only its part of the cut (its owner draws the rest).
  bool voidOnly = false;
  std::vector<PlanLoop> holes;
  int32_t cutColour = 1;
  int32_t cutLineType = 1;

  void GESCHSCHNITT(double& lower, double& upper) override {
    double below = 0.0, above = 0.0;
    ::GESCHSCHNITT(below, above);
    lower = CEXPPOLY.referenceHeight - below;
    upper = CEXPPOLY.referenceHeight + above;
  }
  void KOERPERSCHNITT(int32_t faces, int32_t& cut, int32_t& result) override {
    lastCutFirst = CDBUF.DBUFUNT;
    Export2DPolygons::KOERPERSCHNITT(faces, cut, result);
  }
  // The screen takes the voids out as holes of its own, so a cut is never
  // made a 2D wall and no void is spliced into its sides.
  void SCHNPOLYTEST() override {}
  // The void's cut, just appended, is kept as a hole of the owner's.
  void POLYABZUG(int32_t voidObj, int32_t& flag) override {
    Export2DPolygons::POLYABZUG(voidObj, flag);
    for (PlanLoop& loop : RowLoops(lastCutFirst, CDBUF.DBUFUNT - 1))
      if (loop.size() > 2) holes.push_back(std::move(loop));
  }
  void SCHNPOLYFL(int32_t, int32_t& record) override {
    record = 0;
    if (!visitor) return;
    const std::vector<PlanLoop> owner = RowLoops(CEXPPOLY.first, CEXPPOLY.last);
    const double h = CEXPPOLY.referenceHeight;
    if (visitor->SetColourLineType(cutColour, cutLineType) != 0) {
      if (!voidOnly)
        for (const PlanLoop& loop : owner)
          for (std::size_t i = 0; i + 1 < loop.size(); ++i)
            if (loop[i].drawn) DrawOutsideHoles(*visitor, loop[i], loop[i + 1], h, holes);
      DrawHoleBorders(*visitor, owner, holes, h);
    }
    if (!voidOnly) HatchPlanLoops(*visitor, owner, holes, h, CurrentPlanHatch());
    holes.clear();
  }
  // The active lines and four-point arcs of the list that are not marked,
  // within the depth limits: below the cut in their own line type, above dashed.
  void FIGANSICHT(int32_t figures, int32_t kind, int32_t, int32_t) override {
    if (!visitor) return;
    const double low = CALLG.view.lowerLimit, high = CALLG.view.upperLimit;
    int32_t cursor = figures, fig = 0;
    while (LISNEXT(cursor, fig) != 0) {
      if (fig < 1 || OBJAKTIV(fig) == 0 || IDXISMARK(fig) > 0) continue;
      int32_t sub = 0, pen = 0, lineType = 0, points[5] = {};
      const int32_t n = Records().getFig(fig, sub, pen, lineType, points, 5);
      if ((sub != 1 && sub != kBogen4P) || n < 2) continue;
      if (visitor->SetColourLineType(pen, kind == 7 ? kDashed : lineType) == 0) continue;
      // A four-point arc by the chords between its points.
      int32_t previous = 0;
      for (int32_t k = 0; k < n; ++k) {
        if (points[k] < 1) continue;
        if (previous > 0) DrawInDepth(previous, points[k], low, high);
        previous = points[k];
      }
    }
  }

 private:
  void DrawInDepth(int32_t first, int32_t second, double low, double high) {
    double a[3], b[3];
    GETPKTM(first, a[0], a[1], a[2]);
    GETPKTM(second, b[0], b[1], b[2]);
    double t0 = 0.0, t1 = 1.0;
    const double dz = b[2] - a[2];
    if (std::fabs(dz) < kTol) {
      if (a[2] < low - kTol || a[2] > high + kTol) return;
    } else {
      const double tl = (low - a[2]) / dz, th = (high - a[2]) / dz;
      t0 = std::max(t0, std::min(tl, th));
      t1 = std::min(t1, std::max(tl, th));
      if (t1 - t0 <= 0) return;
    }
    const auto at = [&](double t) {
      return Punkt3D(a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]), a[2] + t * dz);
    };
    visitor->Line3D(at(t0), at(t1), t0 == 0.0 ? first : 0, t1 == 1.0 ? second : 0);
  }

  int32_t lastCutFirst = 1;
};

// One plan cut through the screen: the plan installed, the export state
// saved, the view id of the floor-plan cut and the visitor's cut height
// set; everything restored afterwards.
class PlanScope {
 public:
  PlanScope(VisitorGraf* visitor, bool voidOnly) {
    plan.visitor = visitor;
    plan.voidOnly = voidOnly;
    if (visitor) {
      savedColour = visitor->colour;
      savedLineType = visitor->lineType;
      // The cut is drawn in the layer's colour, solid.
      plan.cutColour = visitor->ResolveColour(-1);
      CEXPPOLY.referenceHeight = PlanCutHeight(*visitor);
    }
    CEXPPOLY.viewId = 3;
    previous = SetExport2DPolygons(&plan);
  }
  ~PlanScope() {
    SetExport2DPolygons(previous);
    CEXPPOLY = savedState;
    CDBUF.DBUFUNT = savedCounters[0];
    CDBUF.DBUFANZ = savedCounters[1];
    CDBUF.DBUFOFS = savedCounters[2];
    if (plan.visitor) plan.visitor->SetColourLineType(savedColour, savedLineType);
  }
  PlanScope(const PlanScope&) = delete;
  PlanScope& operator=(const PlanScope&) = delete;

  ScreenBodyPlan plan;

 private:
  KernelExportPolygonState savedState = CEXPPOLY;
  int32_t savedCounters[3] = {CDBUF.DBUFUNT, CDBUF.DBUFANZ, CDBUF.DBUFOFS};
  Export2DPolygons* previous = nullptr;
  int32_t savedColour = 1;
  int32_t savedLineType = 1;
};

}  // namespace

void DrawSolidSection(VisitorGraf& visitor, int32_t layer, int32_t material, int32_t edges, int32_t faces,
                      int32_t attached, int32_t kind) {
  PlanScope scope(&visitor, false);
  int32_t status = 0;
  ZNGKOERPERGRUND(layer, material, edges, faces, attached, 0, kind, status);
}

void DrawOldWallSection(VisitorGraf& visitor, int32_t record, int32_t kind) {
  PlanScope scope(&visitor, false);
  int32_t status = 0;
  ZNGWAND3GRUND(record, 0, kind, status);
}

void DrawAreaListSection(VisitorGraf& visitor, int32_t figures, int32_t faces, int32_t layer, int32_t kind) {
  PlanScope scope(&visitor, false);
  int32_t status = 0;
  ZNGFLGRUND(figures, faces, layer, 0, kind, status);
}

void DrawVoidSection(VisitorGraf& visitor, int32_t record, int32_t kind) {
  PlanScope scope(&visitor, true);
  LEERGRUND(record, kind);
}

void DrawBodyCut(VisitorGraf& visitor, const int32_t* faceLists, int32_t count) {
  PlanScope scope(&visitor, false);
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kExportRows;
  int32_t cut = 0, result = 0;
  Export2D().KOERPERSCHNITTN(faceLists, count, cut, result);
  CEXPPOLY.first = 1;
  CEXPPOLY.last = CDBUF.DBUFUNT - 1;
  int32_t record = 0;
  Export2D().SCHNPOLYFL(1, record);
}

void DrawFacesInDepth(VisitorGraf& visitor, const int32_t* faceLists, int32_t count, int32_t kind) {
  PlanScope scope(&visitor, false);
  // Each edge once, though two faces share it.
  std::set<int32_t> seen;
  int32_t edges = 0;
  for (int32_t k = 0; k < count; ++k)
    for (int32_t cursor = faceLists[k], face = 0; LISNEXT(cursor, face) != 0;) {
      if (face < 1) continue;
      AreaFields a;
      Records().getArea(face, a);
      for (int32_t figures = a.outline, fig = 0; LISNEXT(figures, fig) != 0;)
        if (fig > 0 && seen.insert(fig).second) edges = LISPUSH(edges, fig);
    }
  // A body that only touches the view's depth range (the storey's walls
  // above, standing on its top) belongs to the next one.
  double zmin = 1e300, zmax = -1e300;
  for (int32_t cursor = edges, fig = 0; LISNEXT(cursor, fig) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, points[5] = {};
    const int32_t n = Records().getFig(fig, sub, pen, lineType, points, 5);
    for (int32_t k = 0; k < n; ++k) {
      if (points[k] < 1) continue;
      double x = 0, y = 0, z = 0;
      GETPKTM(points[k], x, y, z);
      zmin = std::min(zmin, z);
      zmax = std::max(zmax, z);
    }
  }
  const AView& view = visitor.View();
  if (zmin <= zmax &&
      (visitor.IsDepthLimitedView() == 0 || VisitorView::HeightsInRange(zmin, zmax, view.depthLow, view.depthHigh) != 0))
    scope.plan.FIGANSICHT(edges, kind, 1, 0);
  DELLIS(edges);
}

std::vector<PlanLoop> VoidCutLoops(int32_t voidObj, int32_t record) {
  PlanScope scope(nullptr, true);
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kExportRows;
  CEXPPOLY.first = 1;
  CEXPPOLY.last = 0;
  CEXPPOLY.result = 1;
  int32_t status = 0;
  ZNGLEERGRUND(voidObj, record, 0, 1, status);
  return std::move(scope.plan.holes);
}

void DrawOutsideHoles(VisitorGraf& visitor, PlanPoint a, PlanPoint b, double h, const std::vector<PlanLoop>& holes) {
  std::vector<double> cuts;
  for (const PlanLoop& hole : holes) AddCuts(a, b, hole, cuts);
  DrawPieces(visitor, a, b, h, std::move(cuts), [&](PlanPoint m) {
    return std::none_of(holes.begin(), holes.end(), [&](const PlanLoop& hole) { return InHole(hole, m); });
  });
}

void DrawHoleBorders(VisitorGraf& visitor, const std::vector<PlanLoop>& owner, const std::vector<PlanLoop>& holes,
                     double h) {
  for (std::size_t k = 0; k < holes.size(); ++k) {
    const PlanLoop& hole = holes[k];
    for (std::size_t i = 0, j = hole.size() - 1; i < hole.size(); j = i++) {
      const PlanPoint a = hole[j], b = hole[i];
      std::vector<double> cuts;
      for (const PlanLoop& loop : owner) AddCuts(a, b, loop, cuts);
      for (std::size_t other = 0; other < holes.size(); ++other)
        if (other != k) AddCuts(a, b, holes[other], cuts);
      DrawPieces(visitor, a, b, h, std::move(cuts), [&](PlanPoint m) {
        if (!Inside(owner, m)) return false;
        for (const PlanLoop& loop : owner)
          if (OnBorder(loop, m)) return false;
        for (std::size_t other = 0; other < holes.size(); ++other)
          if (other != k && InHole(holes[other], m)) return false;
        return true;
      });
    }
  }
}

void SetPlanCutHeight(const VisitorGraf* visitor, double height) { g_override = {visitor, height}; }
void ClearPlanCutHeight() { g_override = {}; }

double PlanCutHeight(const VisitorGraf& visitor) {
  if (g_override.visitor == &visitor) return g_override.height;
  double from = 0.0, to = 0.0, section = 0.0;
  GESCH2DBEREICH(from, to, section);
  return section;
}
