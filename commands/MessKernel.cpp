#include "commands/MessKernel.h"

#include <cmath>

#include "commands/SnapServices.h"
#include "geom/Punkt3D.h"
#include "graphics/ScreenDraw.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_list.h"
#include "kernel/geometry.h"
#include "kernel/marker_points.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/undo_journal.h"
#include "kernel/views.h"
#include "kernel/wall_segments.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "model/LayerServices.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

namespace {

constexpr int32_t kMsgNoFigure = 20;
constexpr int32_t kFloorPlan = 5;
constexpr double kPi = 3.14159265358979323846;

constexpr int32_t kParLayer = 5007 - 5000;
constexpr int32_t kParColour = 5008 - 5000;
constexpr int32_t kParDistanceParts = 5649 - 5000;
constexpr int32_t kParAngleParts = 5651 - 5000;
constexpr int32_t kParDivisionColour = 6006 - 5000;
constexpr int32_t kParMarkerSize = 6007 - 5000;
constexpr int32_t kParFixedSize = 6008 - 5000;

// Helper figures stand at height 0, in the floor plan at its lower depth limit.
double HelperHeight() {
  if (GETANSKD() != kFloorPlan) return 0.0;
  int32_t mode = 0;
  double plane = 0.0, lower = 0.0, upper = 0.0;
  GETANSGRENZ(mode, plane, lower, upper);
  return lower;
}

// A temporary line (pen 1, line type 1) between two plan points.
int32_t HelperLine(double x1, double y1, double x2, double y2) {
  const double z = HelperHeight();
  int32_t points[2] = {};
  NEWPKT(x1, y1, z, points[0]);
  NEWPKT(x2, y2, z, points[1]);
  int32_t obj = 0;
  PUTLIN(obj, 1, 1, points);
  return obj;
}

void Highlight(int32_t obj, bool on) {
  if (obj > 0) Services().ZEIGELEM(obj, on ? 2 : 1);
}

// A temporary object goes from the screen and from the object table.
void DropHelper(int32_t obj, bool shown) {
  if (obj <= 0) return;
  if (shown) Services().ZEIGELEM(obj, 0);
  DELOBJ(obj);
}

void Release(int32_t& point) {
  if (point > 0) PKTLOES(point);
  point = 0;
}

struct Plan {
  double x = 0.0, y = 0.0;
};

Plan PointOf(int32_t n) {
  Plan p;
  double z = 0.0;
  GETPKT(n, p.x, p.y, z);
  return p;
}

Plan MarkerPosition(int32_t slot) {
  int32_t point = 0;
  GETMARKPKT(slot, point);
  return point > 0 ? PointOf(point) : Plan{};
}

// A figure's type code with its first, second and last point (view coordinates).
struct FigurePoints {
  int32_t type = 0;
  int32_t count = 0;
  Plan first, second, last;
};

FigurePoints ReadFigure(int32_t obj) {
  FigurePoints f;
  int32_t pen = 0, lineType = 0, flag = 0, points[8] = {};
  GETFIG(f.type, pen, lineType, flag, points, 8, obj, f.count);
  if (f.count <= 0) return f;
  f.first = PointOf(points[0]);
  f.second = PointOf(points[f.count > 1 ? 1 : 0]);
  f.last = PointOf(points[f.count - 1]);
  return f;
}

bool IsArc(int32_t type) { return type >= 3 && type <= 5; }

double DivisionColour() {
  const int32_t colour = Services().IGTPAR(kParDivisionColour);
  return colour == -2 ? Services().IGTPAR(kParColour) : colour;
}

// Draws the new objects and records them as one step.
void FinishDivision(int32_t list) {
  if (list == 0) return;
  ZEIGELEMLIS(list, 1);
  UNDOPUSH(kUndoCreated, list, 0);
}

}  // namespace

DistanceState& CDIST() {
  static DistanceState state;
  return state;
}

AngleState& CWINK() {
  static AngleState state;
  return state;
}

void PlaceDivisionMarkers(const double p1[3], const double p2[3], int32_t n, int32_t& list) {
  if (n < 2) return;
  const double d[3] = {(p2[0] - p1[0]) / n, (p2[1] - p1[1]) / n, (p2[2] - p1[2]) / n};
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) * n;
  const double size = Services().IGTPAR(kParFixedSize) == 2
                          ? Services().GETPAR(kParMarkerSize) * 0.5 * GETEBFAKTOR()
                          : length / (4.0 * n);
  const int32_t layer = Services().IGTPAR(kParLayer);
  const int32_t colour = static_cast<int32_t>(DivisionColour());
  for (int32_t i = 1; i < n; ++i) {
    const int32_t point = PktMemNew(p1[0] + i * d[0], p1[1] + i * d[1], p1[2] + i * d[2]);
    int32_t obj = 0;
    PUTMARKER(obj, layer, 0, colour, 1, point, size);
    if (obj <= 0) continue;
    list = LISPUSH(list, obj);
    ADDOBJ(obj);
  }
}

// ---- distance

void DISTINIT() { CDIST() = DistanceState{}; }

void DISTPKT1(const double& x, const double& y) {
  DistanceState& s = CDIST();
  MARKPKTSETZ(x, y, 0.0, s.markerSlot);
  GETMARKPKT(s.markerSlot, s.firstPoint);
  if (s.firstPoint > 0) PKTREF(s.firstPoint);
}

void DISTPKT2(const double& x, const double& y) {
  DistanceState& s = CDIST();
  Release(s.secondPoint);  // a second point given again replaces the refused one
  NEWPKT(x, y, 0.0, s.secondPoint);
}

void DISTMESS(double& distance, double& dx, double& dy, double& dz, int32_t& kind) {
  distance = dx = dy = dz = 0.0;
  kind = 0;
  DistanceState& s = CDIST();
  if (s.firstPoint <= 0 || s.secondPoint <= 0) return;
  double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
  GETPKT(s.firstPoint, x1, y1, z1);
  GETPKT(s.secondPoint, x2, y2, z2);
  int32_t owner = -1;
  if (XYGLEICH(x1, y1, x2, y2) != 0) {
    double ox = 0, oy = 0;
    int32_t figure = -1;
    KernelPickLineOrArc(x1, y1, ox, oy, figure, owner);
    if (figure <= 0) {
      Services().MELDUNG(kMsgNoFigure);
      return;
    }
    int32_t pen = 0, lineType = 0, flag = 0, points[5] = {}, count = 0;
    GETFIG(kind, pen, lineType, flag, points, 5, figure, count);
    if (count <= 0) {
      kind = 0;
      return;
    }
    double px1 = 0, py1 = 0, pz1 = 0, px2 = 0, py2 = 0, pz2 = 0;
    GETPKTP(points[0], px1, py1, pz1);
    GETPKTP(points[count - 1], px2, py2, pz2);
    distance = std::hypot(px2 - px1, py2 - py1);
    GETPKT(points[0], x1, y1, z1);
    GETPKT(points[count - 1], x2, y2, z2);
    s.figure = figure;
    s.ownFigure = 0;
  } else {
    kind = 1;
    distance = std::hypot(x2 - x1, y2 - y1);
    z1 = z2 = 0.0;  // both picks stand at one height
    s.figure = HelperLine(x1, y1, x2, y2);
    s.ownFigure = 1;
  }
  MARKPKTLOES(s.markerSlot);
  Highlight(s.figure, true);

  double factor = GETEBFAKTOR();
  if (owner > 0) {
    const int32_t layer = GETATT(owner, 1);
    if (layer >= 0) factor = EBENFAKTOR(layer);
  }
  if (factor == 0.0) factor = 1.0;
  if (kind == 1 || kind == 10) {
    distance /= factor;
    dx = std::fabs(x2 - x1) / factor;
    dy = std::fabs(y2 - y1) / factor;
    dz = std::fabs(z2 - z1) / factor;
  }
}

void DISTENDE() {
  DistanceState& s = CDIST();
  MARKPKTLOES(s.markerSlot);
  Release(s.firstPoint);
  Release(s.secondPoint);
  if (s.ownFigure == 1) {
    DropHelper(s.figure, true);
  } else if (s.figure > 0) {
    Highlight(s.figure, false);
  }
  s = DistanceState{};
}

void DISTTEIL() {
  const DistanceState& s = CDIST();
  const int32_t n = Services().IGTPAR(kParDistanceParts);
  if (s.figure <= 0 || n <= 1) return;
  // The division runs along the measured length, from the first to the last point.
  int32_t pen = 0, lineType = 0, flag = 0, numbers[8] = {}, count = 0, type = 0;
  GETFIG(type, pen, lineType, flag, numbers, 8, s.figure, count);
  if ((type != 1 && type != 10) || count < 2) return;
  double p1[3] = {}, p2[3] = {};
  PktMemGet(numbers[0], p1[0], p1[1], p1[2]);
  PktMemGet(numbers[count - 1], p2[0], p2[1], p2[2]);
  if (GETANSKD() == kFloorPlan) {
    int32_t mode = 0;
    double plane = 0.0, lower = 0.0, upper = 0.0;
    GETANSGRENZ(mode, plane, lower, upper);
    p1[2] = p2[2] = plane;
  }
  int32_t list = 0;
  PlaceDivisionMarkers(p1, p2, n, list);
  FinishDivision(list);
}

// ---- angle

void WINKINIT(const int32_t& display) {
  AngleState& s = CWINK();
  s = AngleState{};
  s.display = display;
}

namespace {

// A temporary leg from the vertex to a new picked point.
int32_t LegTo(AngleState& s, int32_t point) {
  const Plan v = PointOf(s.vertex), p = PointOf(point);
  const int32_t line = HelperLine(v.x, v.y, p.x, p.y);
  if (line <= 0) return 0;
  s.list = LISPUSH(s.list, line);
  if (s.display == 1) Highlight(line, true);
  return line;
}

bool Repeats(int32_t point, double x, double y) {
  if (point <= 0) return false;
  const Plan p = PointOf(point);
  return XYGLEICH(p.x, p.y, x, y) != 0;
}

int32_t TakeMarker(int32_t& slot, double x, double y) {
  MARKPKTSETZ(x, y, 0.0, slot);
  int32_t point = 0;
  GETMARKPKT(slot, point);
  if (point > 0) PKTREF(point);
  return point;
}

// The counter-clockwise angle from direction a to direction b, in (0, 2 pi].
double CounterClockwise(double a0, double a1) { return a1 > a0 ? a1 - a0 : a1 + 2.0 * kPi - a0; }

}  // namespace

void WINKPKT(const double& x, const double& y, int32_t& refused) {
  refused = 1;
  AngleState& s = CWINK();
  if (s.leg1 > 0 && s.temporary == 0) return;  // a figure measurement is under way
  if (s.vertex <= 0) {
    s.vertex = TakeMarker(s.slots[0], x, y);
    if (s.vertex <= 0) return;
    s.temporary = 1;
  } else if (s.second <= 0) {
    if (Repeats(s.vertex, x, y)) return;
    s.second = TakeMarker(s.slots[1], x, y);
    if (s.second <= 0) return;
    s.leg1 = LegTo(s, s.second);
  } else if (s.third <= 0) {
    if (Repeats(s.vertex, x, y) || Repeats(s.second, x, y)) return;
    s.third = TakeMarker(s.slots[2], x, y);
    if (s.third <= 0) return;
    s.leg2 = LegTo(s, s.third);
  } else {
    return;
  }
  refused = 0;
}

void WINKFIG(const double& x, const double& y, const int32_t& mode, int32_t& refused) {
  refused = 1;
  AngleState& s = CWINK();
  if (s.temporary == 1 || s.leg2 > 0) return;
  double ox = 0, oy = 0;
  int32_t figure = 0, owner = 0;
  KernelPickAngleFigure(x, y, mode, ox, oy, figure, owner);
  if (figure <= 0) return;
  int32_t& leg = s.leg1 > 0 ? s.leg2 : s.leg1;
  int32_t& slot = s.leg1 > 0 ? s.slots[2] : s.slots[1];
  leg = figure;
  s.list = LISPUSH(s.list, figure);
  if (s.display == 1) Highlight(figure, true);
  MARKPKTSETZ(ox, oy, 0.0, slot);
  refused = 0;
}

void WINKMESS(double& angle, int32_t& parallel) {
  angle = 0.0;
  parallel = 0;
  AngleState& s = CWINK();
  Plan v, a, b;
  if (s.vertex > 0) {
    if (s.second <= 0) return;
    v = PointOf(s.vertex);
    a = PointOf(s.second);
    if (s.third > 0) {
      b = PointOf(s.third);
    } else {
      b = a;
      a = {v.x + std::hypot(b.x - v.x, b.y - v.y), v.y};
    }
  } else if (s.leg2 > 0) {
    const FigurePoints f1 = ReadFigure(s.leg1), f2 = ReadFigure(s.leg2);
    a = MarkerPosition(s.slots[1]);
    b = MarkerPosition(s.slots[2]);
    const double p1[2] = {f1.first.x, f1.first.y}, p2[2] = {f1.last.x, f1.last.y};
    const double p3[2] = {f2.first.x, f2.first.y}, p4[2] = {f2.last.x, f2.last.y};
    int32_t error = 0;
    SCHNLINLIN2(p1, p2, p3, p4, v.x, v.y, error);
    if (error != 0) {
      double fx = 0, fy = 0, length = 0.0;
      int32_t flag = 0;
      LOTPKT(p3[0], p3[1], p4[0], p4[1], a.x, a.y, fx, fy, length, flag);
      parallel = 1;
      if (flag != 1) length = 0.0;
      double factor = GETEBFAKTOR();
      if (factor == 0.0) factor = 1.0;
      angle = length / factor;
      if (flag == 1 && length > 0.0) {
        s.result = HelperLine(a.x, a.y, fx, fy);
        if (s.result > 0) {
          s.list = LISPUSH(s.list, s.result);
          if (s.display == 1) Highlight(s.result, true);
        }
      }
      return;
    }
    if (XYGLEICH(a.x, a.y, v.x, v.y) != 0) a = {a.x + f1.last.x - f1.first.x, a.y + f1.last.y - f1.first.y};
    if (XYGLEICH(b.x, b.y, v.x, v.y) != 0) b = {b.x + f2.last.x - f2.first.x, b.y + f2.last.y - f2.first.y};
  } else if (s.leg1 > 0) {
    const FigurePoints f = ReadFigure(s.leg1);
    Plan e1 = f.first, e2 = f.last;
    if (IsArc(f.type)) {
      const Plan m = MarkerPosition(s.slots[1]);
      const Plan c = f.second;
      e1 = m;
      e2 = {m.x - (m.y - c.y), m.y + (m.x - c.x)};
    }
    const bool firstIsVertex = NearlyEqual(e1.y, e2.y) ? e1.x <= e2.x : e1.y < e2.y;
    v = firstIsVertex ? e1 : e2;
    b = firstIsVertex ? e2 : e1;
    a = {v.x + std::hypot(b.x - v.x, b.y - v.y), v.y};
  } else {
    return;
  }
  const double a0 = std::atan2(a.y - v.y, a.x - v.x), a1 = std::atan2(b.y - v.y, b.x - v.x);
  angle = CounterClockwise(a0, a1);

  // The result arc: from A about V to B's direction at A's distance.
  const double ra = std::hypot(a.x - v.x, a.y - v.y), rb = std::hypot(b.x - v.x, b.y - v.y);
  if (ra <= 0.0 || rb <= 0.0) return;
  const double z = HelperHeight();
  int32_t points[3] = {};
  NEWPKT(a.x, a.y, z, points[0]);
  NEWPKT(v.x, v.y, z, points[1]);
  NEWPKT(v.x + (b.x - v.x) * ra / rb, v.y + (b.y - v.y) * ra / rb, z, points[2]);
  int32_t arc = 0;
  PUTFIG(3, 1, 1, points, 0, arc);
  if (arc <= 0) {
    for (int32_t& p : points) Release(p);
    return;
  }
  s.result = arc;
  s.list = LISPUSH(s.list, arc);
  if (s.display == 1) Highlight(arc, true);
}

void WINKENDE() {
  AngleState& s = CWINK();
  for (int32_t& slot : s.slots) MARKPKTLOES(slot);
  Release(s.vertex);
  Release(s.second);
  Release(s.third);
  const bool shown = s.display == 1;
  int32_t cursor = s.list, obj = 0;
  while (LISNEXT(cursor, obj) != 0) {
    if (obj == s.result || s.temporary == 1) {
      DropHelper(obj, shown);
    } else if (shown) {
      Highlight(obj, false);
    }
  }
  DELLIS(s.list);
  WINKINIT(s.display);
}

void WINKTEIL() {
  AngleState& s = CWINK();
  int32_t created = 0;
  if (s.result > 0) {
    const FigurePoints f = ReadFigure(s.result);
    const int32_t n = Services().IGTPAR(kParAngleParts);
    int32_t numbers[8] = {}, count = 0, type = 0, pen = 0, lineType = 0, flag = 0;
    GETFIG(type, pen, lineType, flag, numbers, 8, s.result, count);
    if (f.type == 1 && n >= 2 && count >= 2) {
      double p1[3] = {}, p2[3] = {};
      PktMemGet(numbers[0], p1[0], p1[1], p1[2]);
      PktMemGet(numbers[1], p2[0], p2[1], p2[2]);
      p1[2] = p2[2] = HelperHeight();
      PlaceDivisionMarkers(p1, p2, n, created);
    } else if (IsArc(f.type) && n >= 2) {
      const Plan st = f.first, c = f.second, e = f.last;
      const double sx = st.x - c.x, sy = st.y - c.y, ex = e.x - c.x, ey = e.y - c.y;
      if ((sx != 0.0 || sy != 0.0) && (ex != 0.0 || ey != 0.0)) {
        auto turn = [](double a) { return a < 0.0 ? a + 2.0 * kPi : a; };
        const double a1 = turn(std::atan2(sy, sx));
        double a2 = turn(std::atan2(ey, ex));
        if (a1 >= a2) a2 += 2.0 * kPi;
        double d = a1 - a2;
        if (std::fabs(d) < 1e-6) d = a1 - (a2 + 2.0 * kPi);
        const double step = -d / n;
        const int32_t colour = static_cast<int32_t>(DivisionColour());
        const double z = HelperHeight();
        int32_t figures = 0;
        for (int32_t k = 1; k < n; ++k) {
          const double w = step * k, cs = std::cos(w), sn = std::sin(w);
          int32_t points[2] = {};
          NEWPKT(c.x, c.y, z, points[0]);
          NEWPKT(c.x + sx * cs - sy * sn, c.y + sx * sn + sy * cs, z, points[1]);
          int32_t line = 0;
          PUTLIN(line, colour, 1, points);
          if (line > 0) figures = LISPUSH(figures, line);
        }
        if (figures != 0) {
          int32_t poly = 0;
          PUTPOLY(poly, Services().IGTPAR(kParLayer), figures, 0, 0);
          if (poly > 0) {
            ADDOBJ(poly);
            created = LISPUSH(created, poly);
          }
        }
      }
    }
  }
  WINKENDE();
  FinishDivision(created);
}
