#include "commands/DimAngleInput.h"

#include <cmath>
#include <numbers>
#include <cstring>

#include "app/Settings.h"
#include "commands/DimArcInput.h"
#include "commands/DimKernelAccess.h"
#include "commands/DimStyleWords.h"
#include "commands/DimChainInput.h"
#include "commands/SnapServices.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/dimension_block.h"
#include "kernel/figure_list_routines.h"
#include "kernel/list_walkers.h"
#include "kernel/dimension_frame.h"
#include "kernel/dimension_input.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/BemText.h"
#include "model/DimensionBuild.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/ListValues.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

using namespace dimkernel;
using namespace dimstyle;

struct XY {
  double x = 0, y = 0;
};

// The input in progress: the picked lines' end points, the pick points on
// the legs, the vertex (or the arc's centre) and the dimension arc from A
// counter-clockwise to B while it is shown.
struct AngleInput {
  int32_t line1[2] = {}, line2[2] = {};
  XY pick1, pick2, vertex;
  int32_t arcEnds[2] = {};  // the picked arc's start and end, counter-clockwise
  int32_t centre = 0;       // the picked arc's centre point (none on an arc through four points)
  bool arcShown = false;
  XY a, b;
  bool swapped = false;  // the legs exchanged to run counter-clockwise
};
AngleInput g_angle;

XY At(int32_t p) {
  XY r;
  double z = 0;
  GETPKTP(p, r.x, r.y, z);
  return r;
}

double Dist(XY p, XY q) { return std::hypot(q.x - p.x, q.y - p.y); }

XY Along(XY from, XY to, double r) {
  const double l = Dist(from, to);
  if (l <= 0) return {from.x + r, from.y};
  return {from.x + r * (to.x - from.x) / l, from.y + r * (to.y - from.y) / l};
}

void Highlight(int32_t list) {
  PUTMARKLIS(list, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}

// The dimension arc from A counter-clockwise to B about the vertex, in
// exclusive-or mode: drawn twice it is gone.
void ShowArc() {
  double cx = g_angle.vertex.x, cy = g_angle.vertex.y, cz = Par(kParDimensionZ);
  double sx = g_angle.a.x, sy = g_angle.a.y, sz = cz, ex = g_angle.b.x, ey = g_angle.b.y, ez = cz;
  PROJPKT(cx, cy, cz);
  PROJPKT(sx, sy, sz);
  PROJPKT(ex, ey, ez);
  GRBOGEN(3, cx, cy, sx, sy, ex, ey, IniReadMarkierFarbe(), 0, 1);
}

void HideArc() {
  if (g_angle.arcShown) ShowArc();
  g_angle.arcShown = false;
}

// The figure under the pick: its object and its points (two for a line).
int32_t PickFigure(double x, double y, XY& at, int32_t* object = nullptr) {
  double ox = 0, oy = 0, oz = 0;
  int32_t object3D = -1, figure = -1;
  KernelSnapDimFigure(x, y, ox, oy, oz, object3D, figure);
  at = {ox, oy};
  if (object) *object = object3D;
  return figure;
}

bool IsLine(int32_t figure, int32_t ends[2]) {
  if (figure <= 0) return false;
  const ObjEntry e = ReadObj(figure);
  if (e.cls != 1 || e.type != 1 || e.rec <= 0) return false;
  int32_t pen = 0, type = 0;
  GETLIN(e.rec, pen, type, ends);
  return ends[0] > 0 && ends[1] > 0;
}

// Creates the dimension from the vertex, the arc ends and the measured
// points; the text offset from the bisector point when T is not on it.
void Create(XY t, const int32_t* measured, int32_t count) {
  KernelDimensionBlock& b = B();
  const double z = Par(kParDimensionZ);
  const int32_t view = ANSZUORD(kParViewAssignment);
  int32_t list = 0;
  BEMAPKTLOESALL(list);
  BEMARAHMEN(g_angle.vertex.x, g_angle.vertex.y, z, 0);
  int32_t legs[2] = {};
  NewLegPoints(g_angle.a.x, g_angle.a.y, g_angle.b.x, g_angle.b.y, z, legs);
  b.NPKT = count;
  for (int32_t i = 1; i <= count; ++i) b.newPoints[i] = measured[i - 1];
  // The bisector point at the arc radius and the text's offset from it.
  const double r = Dist(g_angle.vertex, g_angle.a);
  XY m{(g_angle.a.x + g_angle.b.x) / 2 - g_angle.vertex.x, (g_angle.a.y + g_angle.b.y) / 2 - g_angle.vertex.y};
  double l = std::hypot(m.x, m.y);
  XY d{1, 0};
  if (l > kSame) d = {m.x / l, m.y / l};
  // Past a half turn the middle of the ends lies opposite the arc.
  const double sa = std::atan2(g_angle.a.y - g_angle.vertex.y, g_angle.a.x - g_angle.vertex.x);
  double sweep = std::atan2(g_angle.b.y - g_angle.vertex.y, g_angle.b.x - g_angle.vertex.x) - sa;
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  if (sweep > std::numbers::pi) d = {-d.x, -d.y};
  const XY w{g_angle.vertex.x + r * d.x, g_angle.vertex.y + r * d.y};
  b.newTexts[1] = 0;
  if (std::fabs(t.x - w.x) > kSame || std::fabs(t.y - w.y) > kSame) {
    const double wx = t.x - w.x, wy = t.y - w.y;
    b.newTexts[1] = BEMTXTPUTW(0, d.x * wx + d.y * wy, -d.y * wx + d.x * wy);
  }
  WKSTILPAR();
  b.angleLayer = IPar(kParLayer);
  int32_t record = 0;
  WKBILDEN(record, view, legs);
  AddDimensionElement(kAngleType, record);
  b.refPoints[4] = b.refPoints[5] = 0;
  PKTLOES(legs[0]);
  PKTLOES(legs[1]);
  BEMAPKTLOESALL(list);
  b.NPKT = 0;
}

void DropSelection(int32_t& list) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  if (taken != list) DELLIS(taken);
  DELLIS(list);
  list = 0;
}

}  // namespace

void WKSTILPAR() {
  KernelDimensionBlock& b = B();
  unsigned char w[kAngleParamWords * 4] = {};
  const double s = Par(417) / 10000.0;
  WriteStyleFields(w, kAngleStyleFields, kAllFields, s);
  PutTextShape(w, 8, Par(400) * s, Par(416), Par(402));
  PutInt16(w, 32, IPar(415));
  std::memcpy(&b.angleParams[1], w, sizeof w);
  b.angleParamCount = kAngleParamWords;
}

void WKEINGFIG1(const double& x, const double& y, int32_t& list, int32_t& kind) {
  kind = 0;
  if (!PickHeightValid()) return;
  XY at;
  int32_t object3D = 0;
  const int32_t figure = PickFigure(x, y, at, &object3D);
  if (figure <= 0) {
    Message(kMsgNoFigure);
    return;
  }
  int32_t ends[2] = {};
  int32_t run = 0;
  if (IsLine(figure, ends)) {
    g_angle.line1[0] = ends[0];
    g_angle.line1[1] = ends[1];
    g_angle.pick1 = at;
    kind = 1;
  } else {
    const ObjEntry e = ReadObj(figure);
    const bool fourPoint = e.cls == 1 && e.type == type_code::kFourPointArc;
    if (!fourPoint && (e.cls != 1 || (e.type != 3 && e.type != 4))) {
      Message(kMsgNotLineOrArc);
      return;
    }
    kind = fourPoint ? 2 : e.type;
    if (fourPoint) run = ArcPiecesRun(object3D, figure);
  }
  DELLIS(list);
  list = run > 0 ? run : LISPUSH(0, figure);
  Highlight(list);
}

void WKEINGFIG2(const double& x, const double& y, int32_t& list, int32_t& err) {
  err = 1;
  XY at;
  const int32_t figure = PickFigure(x, y, at);
  int32_t ends[2] = {};
  if (list <= 0) return;
  if (figure <= 0) {
    Message(kMsgNoFigure);
    return;
  }
  if (figure == LISVAL(list)) {
    Message(kMsgLineTaken);
    return;
  }
  if (!IsLine(figure, ends)) {
    Message(kMsgSecondNotLine);
    return;
  }
  const XY p = At(g_angle.line1[0]), q = At(g_angle.line1[1]), r = At(ends[0]), s = At(ends[1]);
  const double ux = q.x - p.x, uy = q.y - p.y, vx = s.x - r.x, vy = s.y - r.y;
  const double den = ux * vy - uy * vx;
  if (std::fabs(den) <= 1e-12 * std::hypot(ux, uy) * std::hypot(vx, vy)) {
    Message(kMsgNoIntersection);
    return;
  }
  const double t = ((r.x - p.x) * vy - (r.y - p.y) * vx) / den;
  const XY v{p.x + t * ux, p.y + t * uy};
  if (Dist(v, g_angle.pick1) <= kSame || Dist(v, at) <= kSame) {
    Message(kMsgPickAtVertex);
    return;
  }
  g_angle.line2[0] = ends[0];
  g_angle.line2[1] = ends[1];
  g_angle.pick2 = at;
  g_angle.vertex = v;
  list = LISPUSH(list, figure);
  Highlight(list);
  err = 0;
}

void WKEINGPKT(const double& x, const double& y, int32_t&, int32_t& err) {
  err = 1;
  const XY p{x, y};
  const double r = Dist(g_angle.vertex, p);
  if (r <= kSame) {
    Message(kMsgZeroRadius);
    return;
  }
  XY a = Along(g_angle.vertex, g_angle.pick1, r), b = Along(g_angle.vertex, g_angle.pick2, r);
  // Right of the chord from A to B the arc runs counter-clockwise from A.
  g_angle.swapped = PKTSEITE(p.x, p.y, a.x, a.y, b.x, b.y) <= 0;
  if (g_angle.swapped) std::swap(a, b);
  g_angle.a = a;
  g_angle.b = b;
  HideArc();
  ShowArc();
  g_angle.arcShown = true;
  err = 0;
}

void WKEINGBOG(const double& x, const double& y, int32_t& list, int32_t& err) {
  err = 1;
  int32_t s = 0, third = 0, e = 0, kind = 0;
  BOGENPKTE(list, s, third, e, kind);
  const bool fourPoint = kind == type_code::kFourPointArc;
  if (s <= 0 || e <= 0 || third <= 0 || (kind != 3 && kind != 4 && !fourPoint)) return;
  // An arc through four points has no centre point: its circle gives it.
  XY m = At(third);
  if (fourPoint && !PickedArcCentre(list, m.x, m.y)) {
    Message(kMsgNoArcCentre);
    return;
  }
  const double r = Dist(m, {x, y});
  if (r <= kSame) {
    Message(kMsgZeroRadius);
    return;
  }
  if (fourPoint) RunCounterClockwise(list, m.x, m.y, s, e);
  g_angle.vertex = m;
  g_angle.centre = fourPoint ? 0 : third;
  g_angle.arcEnds[0] = s;
  g_angle.arcEnds[1] = e;
  g_angle.a = Along(m, At(s), r);
  g_angle.b = Along(m, At(e), r);
  HideArc();
  ShowArc();
  g_angle.arcShown = true;
  err = 0;
}

void WKERZEUG(const double& x, const double& y, int32_t& list, int32_t& err) {
  err = 1;
  if (!g_angle.arcShown) return;
  HideArc();
  DropSelection(list);
  int32_t measured[4] = {g_angle.line1[0], g_angle.line1[1], g_angle.line2[0], g_angle.line2[1]};
  if (g_angle.swapped) {
    std::swap(measured[0], measured[2]);
    std::swap(measured[1], measured[3]);
  }
  Create({x, y}, measured, 4);
  err = 0;
}

void WKERZEUG2(const double& x, const double& y, int32_t& list, int32_t& err) {
  err = 1;
  if (!g_angle.arcShown) return;
  HideArc();
  DropSelection(list);
  // Without a centre point of the arc the dimension's own vertex stands for it.
  const int32_t measured[3] = {g_angle.centre, g_angle.arcEnds[0], g_angle.arcEnds[1]};
  Create({x, y}, measured, 3);
  err = 0;
}

void WKEINGZURUECK(const int32_t& state, int32_t& list) {
  switch (state) {
    case 1:
    case 4:
      DropSelection(list);
      break;
    case 2: {
      int32_t figure = 0;
      int32_t taken = 0;
      NIMMMARKLIS(taken, kSelectionSlot);
      list = LISPOP(list, figure);
      Highlight(list);
      break;
    }
    case 3:
    case 5:
      HideArc();
      break;
    default:
      break;
  }
}

void WKEINGRESET(int32_t& list) {
  HideArc();
  DropSelection(list);
}
