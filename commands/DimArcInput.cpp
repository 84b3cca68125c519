#include "commands/DimArcInput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/Settings.h"
#include "commands/DimChainInput.h"
#include "commands/DimKernelAccess.h"
#include "commands/SnapServices.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "graphics/KernelGraphics.h"
#include "kernel/KernelServices.h"
#include "kernel/arc_pieces.h"
#include "kernel/attributes.h"
#include "kernel/figure_list_routines.h"
#include "kernel/dimension_block.h"
#include "kernel/dimension_frame.h"
#include "kernel/dimension_input.h"
#include "kernel/element_list.h"
#include "kernel/marker_lists.h"
#include "kernel/object_table.h"
#include "kernel/pick_context.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/polyline_input.h"
#include "kernel/views.h"
#include "model/AoBemassung.h"
#include "model/AoFlaeche.h"
#include "model/AoLine.h"
#include "model/DimensionArrays.h"
#include "model/DimensionBuild.h"
#include "model/FigureKernel.h"
#include "store/MemMem.h"
#include "store/ListValues.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kParGrowth = 436;
constexpr int32_t kArcPreview = 5;

using namespace dimkernel;

// The input beside the work block: the centre in view coordinates, the
// dimension radius and per entry its point on the dimension arc (frame
// coordinates, centre at the origin).
struct ArcInput {
  double cx = 0, cy = 0, radius = 0;
  double arcX[kDimMaxPoints + 1] = {}, arcY[kDimMaxPoints + 1] = {};
};
ArcInput g_arc;

int32_t Pack(int32_t a, int32_t b) {
  return static_cast<int32_t>((static_cast<uint32_t>(b) << 16) | (static_cast<uint32_t>(a) & 0xffffu));
}

void PlanXY(int32_t p, double& x, double& y) {
  double z = 0;
  GETPKTP(p, x, y, z);
}

bool SamePlace(int32_t p, int32_t q) {
  if (p == q) return true;
  double px = 0, py = 0, qx = 0, qy = 0;
  PlanXY(p, px, py);
  PlanXY(q, qx, qy);
  return std::fabs(px - qx) <= kSame && std::fabs(py - qy) <= kSame;
}

// Points of one figure: start, a point on it or its centre, end; kind.
struct Piece {
  int32_t kind = 0, start = 0, middle = 0, end = 0, second = 0, third = 0;
};

Piece ReadPiece(int32_t obj) {
  Piece f;
  int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, count = 0, points[8] = {};
  GETFIG(subtype, pen, lineType, flag, points, 0, obj, count);
  f.kind = subtype;
  if (subtype >= 3 && subtype <= 5) {
    f.start = points[0];
    f.middle = points[1];
    f.end = subtype == 5 || points[2] <= 0 ? points[0] : points[2];
    if (subtype == 4) std::swap(f.start, f.end);
  } else if (subtype == 10) {
    f.start = points[0];
    f.second = f.middle = points[1];
    f.third = points[2];
    f.end = points[3];
    double sx = 0, sy = 0, mx = 0, my = 0, ex = 0, ey = 0;
    PlanXY(f.start, sx, sy);
    PlanXY(f.middle, mx, my);
    PlanXY(f.end, ex, ey);
    // Counter-clockwise the arc lies right of its chord.
    if (!SamePlace(f.start, f.end) && PKTSEITE(mx, my, sx, sy, ex, ey) < 0) std::swap(f.start, f.end);
  }
  return f;
}

// The centre of the picked arc; false when the points span no circle.
bool ArcCentre(int32_t arcList, double& mx, double& my) {
  int32_t s = 0, third = 0, e = 0, kind = 0;
  BOGENPKTE(arcList, s, third, e, kind);
  if (s <= 0 || third <= 0) return false;
  if (kind != 10) {
    PlanXY(third, mx, my);
    return true;
  }
  double p[3][2] = {};
  int32_t pts[3] = {s, third, e};
  if (SamePlace(s, e)) {
    const Piece f = ReadPiece(LISVAL(arcList));
    pts[0] = f.start;
    pts[1] = f.second;
    pts[2] = f.third;
  }
  for (int i = 0; i < 3; ++i) PlanXY(pts[i], p[i][0], p[i][1]);
  int32_t flag = 0;
  KREISMITTE3P(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], mx, my, flag);
  return flag == 0;
}

void ArcPen() { GRFARBE(IniReadMarkierFarbe(), 0, 1); }

// A point of the frame (centre at the origin) on the view.
void ToView(double lx, double ly, double& x, double& y) {
  double z = Par(kParDimensionZ);
  x = g_arc.cx + lx;
  y = g_arc.cy + ly;
  PROJPKT(x, y, z);
}

void DrawTick(int32_t i) {
  const double l = GRPIXEL();
  const double ax = g_arc.arcX[i], ay = g_arc.arcY[i];
  const double r = std::hypot(ax, ay);
  if (r <= 0) return;
  const double ux = ax / r, uy = ay / r;
  BEMARAHMENLINIE(ax - l * ux, ay - l * uy, ax + l * ux, ay + l * uy);
}

void DrawArc(double ax, double ay, double bx, double by) {
  double cx = 0, cy = 0, sx = 0, sy = 0, ex = 0, ey = 0;
  ToView(0, 0, cx, cy);
  ToView(ax, ay, sx, sy);
  ToView(bx, by, ex, ey);
  GRBOGEN(3, cx, cy, sx, sy, ex, ey, IniReadMarkierFarbe(), 0, 1);
}

// Arc point and packed ends of the newest entry; draws what it changes.
void BKPKTPOS() {
  KernelDimensionBlock& b = B();
  const int32_t i = b.NPKT;
  double x = 0, y = 0, z = 0;
  GETPKTD(b.newPoints[i], x, y, z);
  const double l = std::hypot(x, y);
  const double ux = l > 0 ? x / l : 1, uy = l > 0 ? y / l : 0;
  g_arc.arcX[i] = g_arc.radius * ux;
  g_arc.arcY[i] = g_arc.radius * uy;
  if (i <= 2) {
    b.newMarks[i] = Pack(1, 2);
    return;
  }
  int32_t a = 1, e = 2;
  BEMAPAAR(b.newMarks[i - 1], a, e);
  const bool circle = b.newPoints[a] == b.newPoints[e];
  const int32_t side =
      PKTSEITE(g_arc.arcX[i], g_arc.arcY[i], g_arc.arcX[a], g_arc.arcY[a], g_arc.arcX[e], g_arc.arcY[e]);
  const int32_t growth = IPar(kParGrowth);
  if (circle || side > 0 || (growth != 1 && growth != 2)) {
    b.newMarks[i] = Pack(a, e);
    ArcPen();
    DrawTick(i);
    return;
  }
  b.newMarks[i] = Pack(a, e);
  --b.NPKT;
  BEMAVORSCHAU();  // the old arc goes
  ++b.NPKT;
  b.newMarks[i] = growth == 1 ? Pack(i, e) : Pack(a, i);
  BEMAVORSCHAU();
}

// The picked arc's highlight ends and the lists are freed; a preview still
// shown is erased and the frame points go.
void EndInput(int32_t& arcList, int32_t& steps) {
  int32_t taken = 0;
  NIMMMARKLIS(taken, kSelectionSlot);
  if (taken != arcList) DELLIS(taken);
  DELLIS(arcList);
  if (BEMAVORSCHAUART() == kArcPreview) {
    BEMAGEOLADEN();
    BEMAVORSCHAU();
  }
  BEMAVORSCHAUSETZ(0);
  BEMAPKTLOESALL(steps);
}

// The run of pieces on the circle of the arc in a closed outline, in
// outline order: also where the outline starts inside the run, so that the
// run goes on from the outline's end to its start.
int32_t RunInOutline(int32_t outline, int32_t arc) {
  int32_t run = BOG4PKETTE(outline, arc);
  const std::vector<int32_t> all = ListValues(outline);
  const int32_t length = LENLIS(run);
  if (run <= 0 || length >= static_cast<int32_t>(all.size())) return run;
  // A run at the outline's end may go on at its start, and one at its start
  // may come from its end: turned to start at the run (or just after it)
  // the outline holds the run in one piece.
  const int32_t n = static_cast<int32_t>(all.size());
  const int32_t runFirst = LISVAL(run), runLast = LASTLIS(run);
  int32_t first = 0, last = 0;
  for (int32_t i = 0; i < n; ++i) {
    if (all[i] == runFirst) first = i;
    if (all[i] == runLast) last = i;
  }
  int32_t begin = 0;
  if (last == n - 1)
    begin = first;
  else if (first == 0)
    begin = last + 1;
  else
    return run;
  int32_t turned = 0;
  for (int32_t i = n; i-- > 0;) turned = LISPUSH(turned, all[(begin + i) % n]);
  int32_t whole = BOG4PKETTE(turned, arc);
  DELLIS(turned);
  if (LENLIS(whole) > length) {
    DELLIS(run);
    return whole;
  }
  DELLIS(whole);
  return run;
}

}  // namespace

int32_t ArcPiecesRun(int32_t object3D, int32_t arc) {
  int32_t best = 0, bestLength = 0;
  if (object3D > 0 && ReadObj(object3D).cls == 2) {
    for (int32_t cursor = GETATT12(object3D), face = 0; LISNEXT(cursor, face) != 0;) {
      if (face <= 0) continue;
      int32_t type = 0, outline = 0, material = 0;
      GETFLCH(type, outline, material, face);
      if (outline <= 0) continue;
      int32_t run = RunInOutline(outline, arc);
      const int32_t length = LENLIS(run);
      if (length > bestLength) std::swap(best, run), bestLength = length;
      DELLIS(run);
    }
  }
  return best > 0 ? best : LISPUSH(0, arc);
}


void BEMAPAAR(const int32_t& word, int32_t& low, int32_t& high) {
  low = static_cast<int16_t>(word & 0xffff);
  high = static_cast<int32_t>(static_cast<uint32_t>(word) >> 16);
}

void BOGENPKTE(const int32_t& arcList, int32_t& start, int32_t& third, int32_t& end, int32_t& kind) {
  start = third = end = kind = 0;
  if (arcList <= 0) return;
  int32_t cursor = arcList, obj = 0, count = 0, firstObj = 0, secondObj = 0, beforeLastObj = 0, lastObj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    if (count == 0) firstObj = obj;
    if (count == 1) secondObj = obj;
    ++count;
    beforeLastObj = lastObj;
    lastObj = obj;
  }
  if (firstObj <= 0) return;
  const Piece first = ReadPiece(firstObj);
  kind = first.kind;
  third = first.middle;
  start = first.start;
  end = first.end;
  if (count == 1) return;
  // Pieces that share an end run on in one sense: start at the first
  // piece's end that its neighbour does not hold, end at the last piece's
  // end that its neighbour does not hold.
  const Piece second = ReadPiece(secondObj), last = ReadPiece(lastObj), beforeLast = ReadPiece(beforeLastObj);
  const auto shared = [](int32_t p, const Piece& n) { return SamePlace(p, n.start) || SamePlace(p, n.end); };
  start = shared(first.start, second) ? first.end : first.start;
  end = shared(last.end, beforeLast) ? last.start : last.end;
}

void RunCounterClockwise(int32_t list, double mx, double my, int32_t& s, int32_t& e) {
  if (LENLIS(list) < 2) return;
  int32_t subtype = 0, pen = 0, lineType = 0, flag = 0, count = 0, points[8] = {};
  GETFIG(subtype, pen, lineType, flag, points, 0, LISVAL(list), count);
  if (subtype != type_code::kFourPointArc || points[1] <= 0) return;
  double sx = 0, sy = 0;
  PlanXY(s, sx, sy);
  const auto turn = [&](int32_t p) {
    double x = 0, y = 0;
    PlanXY(p, x, y);
    double a = std::atan2(y - my, x - mx) - std::atan2(sy - my, sx - mx);
    if (a <= 0) a += 2 * std::numbers::pi;
    return a;
  };
  if (turn(points[1]) > turn(e)) std::swap(s, e);
}

bool PickedArcCentre(int32_t arcList, double& mx, double& my) { return ArcCentre(arcList, mx, my); }

void BKABSTPOS(const double& mx, const double& my, const double& ax, const double& ay, const double& cx,
               const double& cy, double& px, double& py) {
  const double r = std::hypot(ax - mx, ay - my);
  const double rho = std::hypot(cx - mx, cy - my);
  const double ux = r > 0 ? (ax - mx) / r : 1, uy = r > 0 ? (ay - my) / r : 0;
  double largest = 0;
  ForEachDimension(kArcType, [&](const ObjEntry& e) {
    int32_t layer = 0, view = 0, figures = 0, style = 0, own = 0, pos = 0, points = 0, texts = 0;
    GETBK(e.rec, layer, view, figures, style, own, pos, points, texts);
    if (EBENAUS(layer) || ANSVERGL(view) <= 0 || figures <= 0) return;
    int32_t refs[kDimMaxRefPoints + 1] = {};
    if (LoadIntsTo1(own, refs, kDimMaxRefPoints) < 5) return;
    double x1 = 0, y1 = 0, z1 = 0, x4 = 0, y4 = 0, z4 = 0, x5 = 0, y5 = 0, z5 = 0;
    GETPKT(refs[1], x1, y1, z1);
    GETPKT(refs[4], x4, y4, z4);
    GETPKT(refs[5], x5, y5, z5);
    if (std::fabs(x1 - mx) > kSame || std::fabs(y1 - my) > kSame) return;
    if (std::fabs(z4 - z1) > kSame || std::fabs(z5 - z1) > kSame) return;
    double a2x = 0, a2y = 0, b2x = 0, b2y = 0;
    if (!FirstFigureLine(figures, a2x, a2y, b2x, b2y)) return;
    const double l = std::hypot(a2x - mx, a2y - my);
    const bool between = (r < l && l < rho) || (rho < l && l < r);
    if (!between || PKTSEITE(mx + l * ux, my + l * uy, a2x, a2y, b2x, b2y) < 1) return;
    largest = std::max(largest, rho > r ? l - r : r - l);
  });
  const double scale = Par(kParScale) / 10000.0;
  double length = largest > kSame ? largest + Par(kParChainDistance) * scale : Par(kParFirstDistance) * scale;
  if (r > rho) length = -length;
  px = ax + length * ux;
  py = ay + length * uy;
}

void BKEINGBOGEN(const double& x, const double& y, const int32_t& arcList, int32_t& err) {
  err = 1;
  int32_t s = 0, third = 0, e = 0, kind = 0;
  BOGENPKTE(arcList, s, third, e, kind);
  if (s <= 0 || e <= 0) return;
  double mx = 0, my = 0;
  if (!ArcCentre(arcList, mx, my)) {
    Message(kMsgNoArcCentre);
    return;
  }
  if (kind == type_code::kFourPointArc) RunCounterClockwise(arcList, mx, my, s, e);
  double sx = 0, sy = 0, ex = 0, ey = 0;
  PlanXY(s, sx, sy);
  PlanXY(e, ex, ey);
  double px = x, py = y;
  if (IPar(kParPlacement) != 1) {
    const double r = std::hypot(sx - mx, sy - my);
    const double d = std::hypot(x - mx, y - my);
    const double ux = d > 0 ? (x - mx) / d : 1, uy = d > 0 ? (y - my) / d : 0;
    BKABSTPOS(mx, my, mx + r * ux, my + r * uy, x, y, px, py);
  }
  const double radius = std::hypot(px - mx, py - my);
  if (radius <= kSame) {
    Message(kMsgZeroRadius);
    return;
  }
  g_arc.cx = mx;
  g_arc.cy = my;
  g_arc.radius = radius;
  BEMARAHMEN(mx, my, Par(kParDimensionZ), kArcPreview);
  KernelDimensionBlock& b = B();
  b.NPKT = 0;
  int32_t e1 = 0, e2 = 0;
  BKPKTNEU(s, 0, e1);
  BKPKTNEU(e, 0, e2);
  BEMAVORSCHAU();
  err = 0;
}

int32_t BKPKTERLAUBT(const int32_t& p, const int32_t& a, const int32_t& b) {
  const KernelDimensionBlock& w = B();
  const int32_t growth = IPar(kParGrowth);
  for (int32_t i = 1; i <= w.NPKT; ++i) {
    if (w.newPoints[i] != p) continue;
    if (i == a && w.newPoints[b] != p) {
      if (growth != 2) return 0;
    } else if (i == b && w.newPoints[a] != p) {
      if (growth != 1) return 0;
    } else {
      return 0;
    }
  }
  return 1;
}

void BKPKTNEU(const int32_t& p, const int32_t& test, int32_t& err) {
  err = 1;
  KernelDimensionBlock& b = B();
  if (p <= 0 || b.NPKT >= kDimMaxPoints) return;
  if (test == 1 && b.NPKT >= 1) {
    int32_t a = 1, e = 2;
    BEMAPAAR(b.newMarks[b.NPKT], a, e);
    if (BKPKTERLAUBT(p, a, e) == 0) return;
  }
  const int32_t i = ++b.NPKT;
  b.newPoints[i] = p;
  b.newTexts[i] = 0;
  b.newOffsets[i] = 0;
  BKPKTPOS();
  err = 0;
}

void BKEINGPKT(const double& x, const double& y, int32_t& steps) {
  double ox = 0, oy = 0, oz = 0;
  int32_t p = 0;
  KernelSnapDimPoint(x, y, ox, oy, oz, p);
  if (p <= 0) {
    Message(kMsgNoElementPoint);
    return;
  }
  BEMAGEOLADEN();
  const bool full = B().NPKT >= kDimMaxPoints;
  int32_t err = 1;
  BKPKTNEU(p, 1, err);
  if (err != 0) {
    Message(full ? kMsgTooManyInputs : kMsgPointTaken);
    return;
  }
  steps = LISPUSH(steps, 1);
}

void BKEINGVORSCH(int32_t& steps) {
  KernelDimensionBlock& b = B();
  BEMAGEOLADEN();
  if (steps <= 0) {
    if (b.NPKT > 0) {
      BEMAVORSCHAU();
      BEMAVORSCHAUSETZ(0);
      b.NPKT = 0;
    }
    return;
  }
  int32_t k = 0;
  steps = LISPOP(steps, k);
  for (int32_t n = 0; n < k && b.NPKT > 0; ++n) {
    const int32_t i = b.NPKT;
    if (i > 2 && b.newMarks[i] != b.newMarks[i - 1]) {
      BEMAVORSCHAU();
      --b.NPKT;
      BEMAVORSCHAU();
    } else {
      ArcPen();
      DrawTick(i);
      --b.NPKT;
    }
  }
}

void BKERZEUG(int32_t& arcList, const int32_t& picked, int32_t& steps) {
  KernelDimensionBlock& b = B();
  if (arcList > 0 && b.NPKT >= 2 && picked > 0) {
    BEMAGEOLADEN();
    BEMAVORSCHAU();
    BEMASTILPAR(5, 1);
    const int32_t view = ANSZUORD(kParViewAssignment);
    for (int32_t i = 1; i <= b.NPKT; ++i) b.newTexts[i] = 0;
    int32_t a = 1, e = 2;
    BEMAPAAR(b.newMarks[b.NPKT], a, e);
    // The arc's two points, counter-clockwise.
    const Piece f = ReadPiece(picked);
    const int32_t arcPoints[2] = {f.start, f.end};
    b.layer = IPar(kParLayer);
    b.originX = g_arc.radius;
    b.originY = 0;
    int32_t record = 0;
    BKBILDEN(record, view, arcPoints, a, e);
    AddDimensionElement(kArcType, record);
    BEMAVORSCHAUSETZ(0);
    b.NPKT = 0;
  }
  EndInput(arcList, steps);
}

void BKEINGRESET(int32_t& arcList, int32_t& steps) { EndInput(arcList, steps); }

void BKVORSCHAU() {
  const KernelDimensionBlock& b = B();
  if (b.NPKT < 1) return;
  ArcPen();
  int32_t a = 1, e = 2;
  BEMAPAAR(b.newMarks[b.NPKT], a, e);
  if (a < 1 || a > b.NPKT || e < 1 || e > b.NPKT) return;
  if (b.newPoints[a] == b.newPoints[e]) {
    const double sx = g_arc.arcX[a], sy = g_arc.arcY[a];
    DrawArc(sx, sy, -sx, -sy);
    DrawArc(-sx, -sy, sx, sy);
  } else {
    DrawArc(g_arc.arcX[a], g_arc.arcY[a], g_arc.arcX[e], g_arc.arcY[e]);
  }
  for (int32_t i = 1; i <= b.NPKT; ++i) DrawTick(i);
}

void BKWAHLBOGEN(const double& x, const double& y, int32_t& arcList, int32_t& picked) {
  picked = -1;
  if (!PickHeightValid()) return;
  VisitorSnap v;
  VisFilter1::BEMA_EING_BK1 filter(&v);
  v.SnapAtTol(x, y, ActiveWindowBox(), GETFENST10());
  RunVisitor(v);
  const int32_t figure = v.foundFlag == 1 ? filter.GetPicked2DFigure() : 0;
  const ObjEntry e = figure > 0 ? ReadObj(figure) : ObjEntry{};
  if (e.cls != 1 || !((e.type >= 3 && e.type <= 5) || e.type == 10)) {
    Message(kMsgNoArc);
    return;
  }
  // A piece through four points brings the run of pieces on its circle
  // that its 3D element gives.
  const int32_t object3D = v.snapInfo.GetPicked3DObject(1);
  DELLIS(arcList);
  arcList = e.type == type_code::kFourPointArc ? ArcPiecesRun(object3D, figure) : LISPUSH(0, figure);
  picked = LASTLIS(arcList);
  PUTMARKLIS(arcList, kSelectionSlot);
  ZEIGMARKLIS(kSelectionSlot, 1);
}
