#include "kernel/wall_export.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/arc_export.h"
#include "kernel/attributes.h"
#include "kernel/body_export.h"
#include "kernel/dispatch.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/export2d_writers.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/module_line.h"
#include "kernel/object_table.h"
#include "kernel/outline_sides.h"
#include "kernel/pick_context.h"
#include "kernel/plane_geometry.h"
#include "kernel/polyline_export.h"
#include "kernel/section_buffer.h"
#include "kernel/section_outlines.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"

KernelWallSides CWANDSEIT{};

namespace {

constexpr int32_t kLists = 9;
constexpr int32_t kArcFlag = 512;
constexpr int32_t kCutDisplayMode = 5;
constexpr int32_t kWall2dType = 24;
constexpr double kTol = 1e-6;

double* Entry(int32_t i) { return CDBUF.DBUF[i]; }
bool IsArc(int32_t i) { return CDBUF.DBUFATT[i][1] > 256; }

void SetPoint(int32_t i, const double* p) {
  std::fill(std::begin(CDBUF.DBUF[i]), std::end(CDBUF.DBUF[i]), 0.0);
  std::copy(p, p + 3, CDBUF.DBUF[i]);
}

bool HasFigure(int32_t list) {
  int32_t cursor = list, value = 0;
  while (LISNEXT(cursor, value) != 0)
    if (value > 0) return true;
  return false;
}

// Point numbers of a figure: the count (its first and last are its ends).
int32_t FigurePoints(int32_t fig, int32_t& sub, int32_t& pen, int32_t& lineType, int32_t q[5]) {
  return fig >= 1 ? Records().getFig(fig, sub, pen, lineType, q, 5) : 0;
}

// Both ends of every entry of the run lie on the circle of its arcs: the
// straight ones become arcs of it. False when the run is not one circle.
bool OneCircle(int32_t from, int32_t to) {
  int32_t arc = 0;
  for (int32_t i = from; i < to && arc == 0; ++i)
    if (IsArc(i)) arc = i;
  if (arc == 0) return true;
  const double cx = Entry(arc)[3], cy = Entry(arc)[4], r = Entry(arc)[5];
  for (int32_t i = from; i < to; ++i) {
    const double* e = Entry(i);
    if (IsArc(i)) {
      if (XYGLEICH(e[3], e[4], cx, cy) == 0 || GLEICH(e[5], r) == 0) return false;
      continue;
    }
    const double* n = Entry(i + 1);
    if (GLEICH(ABST2D(cx, cy, e[0], e[1]), r) == 0 || GLEICH(ABST2D(cx, cy, n[0], n[1]), r) == 0) return false;
  }
  for (int32_t i = from; i < to; ++i) {
    if (IsArc(i)) continue;
    Entry(i)[3] = cx;
    Entry(i)[4] = cy;
    Entry(i)[5] = r;
    CDBUF.DBUFATT[i][1] = static_cast<int16_t>(CDBUF.DBUFATT[i][1] + kArcFlag);
  }
  return true;
}

double SignedArea(int32_t from, int32_t to) {
  double a = 0;
  for (int32_t i = from; i < to; ++i) a += Entry(i)[0] * Entry(i + 1)[1] - Entry(i + 1)[0] * Entry(i)[1];
  return a / 2;
}

// The void polygon of the top region the other way round, so that its
// edges on the wall's sides run as the sides do. Its lowest entry keeps the
// end mark.
void TurnVoidPolygon() {
  const int32_t lo = CDBUF.DBUFANZ + 1, hi = CDBUF.DBUFOFS;
  if (hi - lo < 2) return;
  // Downwards the edge from entry e runs to e - 1 and keeps its data at e.
  // Turned, new entry e holds old point lo + hi - e, and the edge from it is
  // the old edge that started at lo + hi + 1 - e.
  std::vector<std::array<double, 6>> d(static_cast<size_t>(hi - lo + 1));
  std::vector<std::array<int16_t, 2>> pair(d.size());
  for (int32_t e = lo; e <= hi; ++e) {
    std::copy(std::begin(CDBUF.DBUF[e]), std::end(CDBUF.DBUF[e]), d[static_cast<size_t>(e - lo)].begin());
    pair[static_cast<size_t>(e - lo)] = {CDBUF.DBUFATT[e][0], CDBUF.DBUFATT[e][1]};
  }
  auto old = [&](int32_t e) { return static_cast<size_t>(e - lo); };
  for (int32_t e = lo; e <= hi; ++e) {
    double* t = Entry(e);
    for (int k = 0; k < 2; ++k) t[k] = d[old(lo + hi - e)][static_cast<size_t>(k)];
    t[2] = e == lo ? 1.0 : 0.0;
    const int32_t from = e == lo ? lo + 1 : lo + hi + 1 - e;
    for (int k = 3; k < 6; ++k) t[k] = d[old(from)][static_cast<size_t>(k)];
    CDBUF.DBUFATT[e][0] = pair[old(from)][0];
    CDBUF.DBUFATT[e][1] = pair[old(from)][1];
  }
}

// A void reaching out of a straight wall (a box drawn through it) is cut to
// the wall's outline, so that its edges lie on the wall's sides where it
// passes them; the pieces along the outline are hidden. Only a convex
// outline of straight edges (entries first .. last, last repeating first)
// is taken; a void inside it stays as it is. False when nothing of the
// void is left inside.
bool ClipVoidToOutline(int32_t first, int32_t last) {
  for (int32_t i = first; i < last; ++i)
    if (IsArc(i)) return true;
  const double sense = SignedArea(first, last) < 0 ? -1.0 : 1.0;
  // Positive inside the outline's edge from entry i.
  const auto inside = [&](int32_t i, double x, double y) {
    const double* a = Entry(i);
    const double* b = Entry(i + 1);
    const double length = std::hypot(b[0] - a[0], b[1] - a[1]);
    if (length < kTol) return 1.0;
    return sense * ((b[0] - a[0]) * (y - a[1]) - (b[1] - a[1]) * (x - a[0])) / length;
  };
  for (int32_t i = first; i < last; ++i) {
    const int32_t next = i + 1 < last ? i + 1 : first;
    if (inside(i, Entry(next + 1)[0], Entry(next + 1)[1]) < -kTol) return true;  // not convex
  }
  // The ring from its top entry down, without the closing repeat; each
  // point with the look of its edge to the next.
  struct Vertex {
    double x, y;
    int16_t pen, lineType;
  };
  std::vector<Vertex> ring;
  for (int32_t k = CDBUF.DBUFOFS; k > CDBUF.DBUFANZ + 1; --k)
    ring.push_back({Entry(k)[0], Entry(k)[1], CDBUF.DBUFATT[k][0], CDBUF.DBUFATT[k][1]});
  bool out = false;
  for (int32_t i = first; i < last && !out; ++i)
    for (const Vertex& v : ring) out = out || inside(i, v.x, v.y) < -kTol;
  if (!out) return true;
  for (int32_t i = first; i < last && !ring.empty(); ++i) {
    std::vector<Vertex> kept;
    for (size_t k = 0; k < ring.size(); ++k) {
      const Vertex& a = ring[k];
      const Vertex& b = ring[(k + 1) % ring.size()];
      const double da = inside(i, a.x, a.y), db = inside(i, b.x, b.y);
      const auto cross = [&] {
        const double t = da / (da - db);
        return std::pair<double, double>{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      };
      if (db >= -kTol) {
        if (da < -kTol) {
          const auto [x, y] = cross();
          kept.push_back({x, y, a.pen, a.lineType});
        }
        kept.push_back(b);
      } else if (da >= -kTol) {
        const auto [x, y] = cross();
        kept.push_back({x, y, 0, 0});
      }
    }
    ring = std::move(kept);
  }
  // Points on one place (where the void met a corner) are one.
  std::vector<Vertex> clean;
  for (const Vertex& v : ring)
    if (clean.empty() || XYGLEICH(v.x, v.y, clean.back().x, clean.back().y) == 0) clean.push_back(v);
  while (clean.size() > 1 && XYGLEICH(clean.front().x, clean.front().y, clean.back().x, clean.back().y) != 0)
    clean.pop_back();
  const int32_t n = static_cast<int32_t>(clean.size());
  if (n < 3 || CDBUF.DBUFOFS - n <= CDBUF.DBUFUNT) {
    CDBUF.DBUFANZ = CDBUF.DBUFOFS;
    return false;
  }
  // Written back from the top down, closed by a repeat of its first point
  // that carries the end mark.
  for (int32_t k = 0; k <= n; ++k) {
    const Vertex& v = clean[static_cast<size_t>(k % n)];
    const int32_t e = CDBUF.DBUFOFS - k;
    const double p[3] = {v.x, v.y, k == n ? 1.0 : 0.0};
    SetPoint(e, p);
    CDBUF.DBUFATT[e][0] = v.pen;
    CDBUF.DBUFATT[e][1] = v.lineType;
  }
  CDBUF.DBUFANZ = CDBUF.DBUFOFS - n - 1;
  return true;
}

// The opening's void cut at the section height and spliced into the sides.
// A void that lies in the depth range but wholly above or below the section
// is cut at its own middle height.
void CutOpening(int32_t voidObj, int32_t& last) {
  const ObjEntry e = ReadObj(voidObj);
  BodyFields v;
  Records().getBody(ElementKind::Leer, e.rec, v);
  if (EBENAUS(v.layer)) return;
  const double reference = CEXPPOLY.referenceHeight;
  double box[6] = {1e20, 0, 0, 0, 0, 0};
  Services().ObjListExtentInView(1, v.figures, box);
  if (box[0] < 1e20) {
    const double lo = box[2], hi = box[5];
    if (lo < CALLG.view.upperLimit && hi >= CALLG.view.lowerLimit && !(lo < reference && reference < hi))
      CEXPPOLY.referenceHeight = (lo + hi) / 2;
  }
  CDBUF.DBUFUNT = last + 1;
  int32_t cut = 0, chained = 0;
  KSCHNITT1(v.faces, 0, cut, chained);
  CEXPPOLY.referenceHeight = reference;
  if (CDBUF.DBUFOFS - CDBUF.DBUFANZ < 4) {
    CDBUF.DBUFANZ = CDBUF.DBUFOFS;
    return;
  }
  // The void's cut is counter-clockwise upwards, so clockwise in its own
  // order; the sides take it when the outline runs clockwise too.
  double area = 0;
  for (int32_t k = CDBUF.DBUFOFS; k > CDBUF.DBUFANZ + 1; --k)
    area += Entry(k)[0] * Entry(k - 1)[1] - Entry(k - 1)[0] * Entry(k)[1];
  if ((area < 0) != (SignedArea(1, last) < 0)) TurnVoidPolygon();
  if (!ClipVoidToOutline(CWANDSEIT.WSEITA1, last)) return;
  int32_t s1 = CWANDSEIT.WSEITA1, e1 = CWANDSEIT.WSEITA2, s2 = CWANDSEIT.WSEITB1, e2 = CWANDSEIT.WSEITB2;
  int32_t flag = 0;
  // The ring carries the void: the 2D opening is made for it and for what
  // it belongs to (its owner: the wall, or the door or window block).
  LEERAUSSP(s1, e1, s2, e2, last, voidObj, flag);
  // The ends move with the points inserted into the sides.
  CWANDSEIT.WSEITA2 = e1;
  CWANDSEIT.WSEITB1 = s2;
  CWANDSEIT.WSEITB2 = e2;
  CWANDSEIT.WUMRANZ = last;
  CDBUF.DBUFUNT = last + 1;
}

// Segments of the outline that lie on a segment of [s, t]: 1 when pq lies
// on st within the tolerance.
int32_t OnSegment(const double* p, const double* q, const double* s, const double* t) {
  if (XYGLEICH(s[0], s[1], t[0], t[1]) != 0) return 0;
  if (PKTSEITE(p[0], p[1], s[0], s[1], t[0], t[1]) != 0 || PKTSEITE(q[0], q[1], s[0], s[1], t[0], t[1]) != 0)
    return 0;
  return PKTZWISCHEN(s[0], s[1], p[0], p[1], t[0], t[1]) != 0 && PKTZWISCHEN(s[0], s[1], q[0], q[1], t[0], t[1]) != 0
             ? 1
             : 0;
}

// The joined end of the wall against the partner's outline, which lies in
// entries s0 .. s1 (closed). Code 1 is the front end, any other the back
// end; split 1 cuts shared stretches out of longer segments too.
void CleanEnd(int32_t code, int32_t s0, int32_t s1, bool split) {
  int32_t from = code == 1 ? CWANDSEIT.WSEITA2 : CWANDSEIT.WSEITB2;
  int32_t to = code == 1 ? CWANDSEIT.WSEITB1 : CWANDSEIT.WUMRANZ;
  for (int32_t j = s0; j < s1; ++j) {
    for (int32_t i = from; i < to; ++i) {
      if (CDBUF.DBUFATT[i][0] == 0) continue;
      const double* a = Entry(i);
      const double* b = Entry(i + 1);
      const double* s = Entry(j);
      const double* t = Entry(j + 1);
      if (OnSegment(a, b, s, t) != 0) {
        CDBUF.DBUFATT[i][0] = 0;
        CDBUF.DBUFATT[i][1] = 1;
        continue;
      }
      if (!split || OnSegment(s, t, a, b) == 0) continue;
      // The partner's segment inside this one: it is split out, the shared
      // piece hidden; a piece of no length is not made. Everything above
      // moves up, the partner's outline with it.
      const double dx = b[0] - a[0], dy = b[1] - a[1];
      const bool turned = (t[0] - s[0]) * dx + (t[1] - s[1]) * dy < 0;
      double p[3] = {turned ? t[0] : s[0], turned ? t[1] : s[1], 0};
      double q[3] = {turned ? s[0] : t[0], turned ? s[1] : t[1], 0};
      const bool atStart = XYGLEICH(p[0], p[1], a[0], a[1]) != 0;
      const bool atEnd = XYGLEICH(q[0], q[1], b[0], b[1]) != 0;
      const int32_t added = (atStart ? 0 : 1) + (atEnd ? 0 : 1);
      if (s1 + added >= CDBUF.DBUFANZ) return;
      for (int32_t k = s1; k > i; --k) DBUFKOPIE(k, k + added);
      for (int32_t* m : {&CWANDSEIT.WSEITB1, &CWANDSEIT.WSEITB2, &CWANDSEIT.WUMRANZ})
        if (*m > i) *m += added;
      to += added;
      s0 += added;
      s1 += added;
      j += added;
      const int16_t pen = CDBUF.DBUFATT[i][0], lineType = CDBUF.DBUFATT[i][1];
      int32_t shared = i;
      if (!atStart) {
        shared = i + 1;
        SetPoint(shared, p);
        for (int k = 3; k < 6; ++k) Entry(shared)[k] = Entry(i)[k];
      }
      if (!atEnd) {
        SetPoint(shared + 1, q);
        for (int k = 3; k < 6; ++k) Entry(shared + 1)[k] = Entry(i)[k];
        CDBUF.DBUFATT[shared + 1][0] = pen;
        CDBUF.DBUFATT[shared + 1][1] = lineType;
      }
      CDBUF.DBUFATT[shared][0] = 0;
      CDBUF.DBUFATT[shared][1] = 1;
      break;
    }
  }
}

// The plan cut of a wall from its faces, when its outline cannot be used.
void BodyFallback(int32_t record) {
  int32_t status = 0;
  WANDKOERPERGRUND(record, 1, status);
}

}  // namespace

void WANDUMRISS(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount,
                const int32_t& start, int32_t& first, int32_t* ends, int32_t& status) {
  status = 1;
  first = 0;
  std::fill(ends, ends + 4, 0);
  if (edgeCount < 8 || faceCount < 6) return;
  for (int32_t k = 0; k < 8; ++k)
    if (!HasFigure(edges[k])) return;
  // The room below the top region of the buffer.
  const int32_t limit = std::min(CDBUF.DBUFANZ, kSectionBufferEntries);
  int32_t last = start;
  const int32_t order[4] = {1, 2, 0, 3};  // right, front, left, back
  for (int32_t run = 0; run < 4; ++run) {
    int32_t cursor = edges[order[run]], fig = 0;
    while (LISNEXT(cursor, fig) != 0) {
      int32_t sub = 0, pen = 0, lineType = 0, q[5] = {};
      const int32_t m = FigurePoints(fig, sub, pen, lineType, q);
      if (m < 2) continue;
      FARBMODUS(kCutDisplayMode, pen, lineType);
      double a[3], b[3];
      GETPKTM(q[0], a[0], a[1], a[2]);
      GETPKTM(q[m - 1], b[0], b[1], b[2]);
      if (last + 2 > limit) return;
      if (last == start) {
        SetPoint(start + 1, a);
        first = last = start + 1;
      }
      const double* l = Entry(last);
      auto at = [](const double* p, const double* q) { return KOORDGLEICH(p[0], p[1], p[2], q[0], q[1], q[2]) != 0; };
      // The first edge may be stored against the chain: when the second one
      // meets it at its start, it is turned.
      if (last == first + 1 && !at(a, l) && !at(b, l) && (at(a, Entry(first)) || at(b, Entry(first)))) {
        double t[3];
        std::copy(Entry(first), Entry(first) + 3, t);
        std::copy(Entry(last), Entry(last) + 3, Entry(first));
        std::copy(t, t + 3, Entry(last));
      }
      const bool along = at(a, l);
      // An edge that meets the chain at neither end breaks the outline.
      if (!along && !at(b, l)) return;
      SetPoint(last + 1, along ? b : a);
      double* s = Entry(last);
      s[3] = s[4] = s[5] = 0;
      if (sub == type_code::kFourPointArc && m >= 4) {
        BOG4PMITTE(q, s[3], s[4], s[5]);
        if (s[5] > 0)
          lineType += kArcFlag;
        else
          s[3] = s[4] = s[5] = 0;
      }
      CDBUF.DBUFATT[last][0] = static_cast<int16_t>(pen);
      CDBUF.DBUFATT[last][1] = static_cast<int16_t>(lineType);
      ++last;
    }
    ends[run] = last;
  }
  // The chain must come back to its start.
  if (KOORDGLEICH(Entry(last)[0], Entry(last)[1], Entry(last)[2], Entry(first)[0], Entry(first)[1],
                  Entry(first)[2]) == 0)
    return;
  // The closing entry takes the look of the first segment.
  for (int k = 3; k < 6; ++k) Entry(last)[k] = Entry(first)[k];
  CDBUF.DBUFATT[last][0] = CDBUF.DBUFATT[first][0];
  CDBUF.DBUFATT[last][1] = CDBUF.DBUFATT[first][1];

  // Cut between the bottom and the top.
  const double h = CEXPPOLY.referenceHeight;
  for (int32_t i = first; i <= last; ++i)
    if (Entry(i)[2] > h + kTol) return;
  for (int32_t k = 4; k < 8; ++k) {
    int32_t cursor = edges[k], fig = 0;
    while (LISNEXT(cursor, fig) != 0) {
      int32_t sub = 0, pen = 0, lineType = 0, q[5] = {};
      const int32_t m = FigurePoints(fig, sub, pen, lineType, q);
      if (m < 1) continue;
      double x, y, z;
      GETPKTM(q[m - 1], x, y, z);
      if (z < h - kTol) return;
    }
  }
  // Vertical sides.
  for (int32_t k = 2; k < 6; ++k) {
    int32_t cursor = faces[k], face = 0;
    while (LISNEXT(cursor, face) != 0) {
      if (face < 1) continue;
      double nx = 0, ny = 0, nz = 0;
      int32_t error = 0;
      FLNORMALF(face, 0, nx, ny, nz, error);
      if (GLEICH(nz, 0.0) == 0) return;
    }
  }
  // Circular sides: each side one circle, or straight.
  if (!OneCircle(first, ends[0]) || !OneCircle(ends[1], ends[2])) return;
  for (int32_t i = first; i <= last; ++i) Entry(i)[2] = 0.0;
  status = 0;
}

namespace {

void WallPlanOutline(const WallFields& f, double& cx, double& cy, int32_t& shape, int32_t& status);
void WallPlan(int32_t record, const WallFields& f, int32_t& status);

}  // namespace

void ZNGWAND(const int32_t& record) {
  WallFields f;
  Records().getWall(record, f);
  ZNGWAND(record, f);
}

void ZNGWAND(const int32_t& record, const WallFields& f) {
  if (CEXPPOLY.viewId == 3) {
    int32_t status = 0;
    WallPlan(record, f, status);
    return;
  }
  if (EBENAUS(f.layer)) return;
  ZNGWANDFL(f.edges, kLists, f.faces, kLists, f.layer);
  if (f.refPoint >= 1) ZNGREFPKT(f.refPoint, f.number, f.layer);
}

void WANDGRUNDUMRISS(const int32_t& record, double& cx, double& cy, int32_t& shape, int32_t& status) {
  WallFields f;
  Records().getWall(record, f);
  WallPlanOutline(f, cx, cy, shape, status);
}

void ZNGWANDGRUND(const int32_t& record, int32_t& status) {
  WallFields f;
  Records().getWall(record, f);
  WallPlan(record, f, status);
}

namespace {

// WANDGRUNDUMRISS and ZNGWANDGRUND on the wall's fields read once.
void WallPlanOutline(const WallFields& f, double& cx, double& cy, int32_t& shape, int32_t& status) {
  status = 1;
  shape = 1;
  cx = cy = 0;
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kSectionBufferEntries;
  CDBUF.DBUFOFS = kSectionBufferEntries;
  int32_t first = 0, ends[4] = {};
  WANDUMRISS(f.edges, kLists, f.faces, kLists, 0, first, ends, status);
  if (status != 0) return;
  int32_t last = ends[3];
  CEXPPOLY.first = first;
  CEXPPOLY.last = last;
  CWANDSEIT = {first, ends[0], ends[1], ends[2], ends[3]};
  CDBUF.DBUFUNT = last + 1;

  // A 2D wall when both sides are single straight edges or both arcs about
  // one centre; else polylines.
  BOGGLEICH(CWANDSEIT.WSEITA1, CWANDSEIT.WSEITA2, CWANDSEIT.WSEITB1, CWANDSEIT.WSEITB2, cx, cy, shape);
  CEXPPOLY.result = shape;

  for (int32_t cursor = f.openings, obj = 0; LISNEXT(cursor, obj) != 0;)
    if (const int32_t target = WANDOEFFLEER(obj); target > 0) CutOpening(target, last);
  WANDANSCHLGRUND(f.joins, f.material);
  CEXPPOLY.last = CWANDSEIT.WUMRANZ;
}

void WallPlan(int32_t record, const WallFields& f, int32_t& status) {
  status = 1;
  if (EBENAUS(f.layer)) return;
  SETEBENE(f.layer);
  double cx = 0, cy = 0;
  int32_t notWall = 1, built = 1;
  WallPlanOutline(f, cx, cy, notWall, built);
  if (built != 0) {
    BodyFallback(record);
    return;
  }
  status = 0;
  const int32_t first = CWANDSEIT.WSEITA1, last = CWANDSEIT.WUMRANZ;
  if (CBEFEHL.export2DFile == 0) return;
  int32_t error = 0;
  if (notWall != 0 || Records().buildWall2d == nullptr) {
    ZNGPOLYLINIE(f.layer, 1, 0, first, last, 1, error);
    // The openings' rings, each down to its end mark.
    for (int32_t top = kSectionBufferEntries; top > CDBUF.DBUFANZ && error == 0;) {
      int32_t bottom = top;
      while (bottom > CDBUF.DBUFANZ + 1 && Entry(bottom)[2] != 1.0) --bottom;
      ZNGPOLYLINIE(f.layer, 1, 0, top, bottom, -1, error);
      top = bottom - 1;
    }
    return;
  }
  int32_t temporary = 0;
  Records().buildWall2d(f.layer, f.material, cx, cy, temporary);
  if (temporary <= 0) return;
  const ObjEntry made = ReadObj(temporary);
  if (made.cls == 2 && made.type == kWall2dType) Records().writeWall2d(made.rec);
  // The temporary wall goes with its entry in the object table (and its
  // openings with theirs), so that no entry is left on a freed record.
  DELOBJ(temporary);
}

}  // namespace

void ZNGWANDFL(const int32_t* edges, const int32_t& edgeCount, const int32_t* faces, const int32_t& faceCount,
               const int32_t& layer) {
  const int32_t viewId = CEXPPOLY.viewId;
  auto byFaces = [&] {
    if (viewId == 0) {
      for (int32_t k = 0; k < edgeCount; ++k) Export2D().FIGLISEXP2D(edges[k], 0, layer);
      for (int32_t k = 0; k < faceCount; ++k) FLEXP2D(0, faces[k], layer);
      return;
    }
    const int32_t pen = Services().IGTPAR(79), lineType = Services().IGTPAR(80);
    for (int32_t k = 0; k < faceCount; ++k)
      for (int32_t cursor = faces[k], face = 0; LISNEXT(cursor, face) != 0;) {
        if (face < 1) continue;
        int32_t n = FaceOutlineToRows(face);
        if (n < 3) continue;
        Export2D().ZCLIPPOLY(n);
        if (n < 3) continue;
        const int32_t top = kSectionBufferEntries;
        Export2D().ZSCHNPOLY(CALLG.view.lowerLimit, pen, lineType, top + 1 - n, top, 2, layer);
        if (viewId == 1) {
          AreaFields a;
          Records().getArea(face, a);
          Export2D().FIGLISEXP2D(a.outline, 0, layer);
          Export2D().ZSCHNPOLY(CALLG.view.upperLimit, pen, lineType, top + 1 - n, top, 2, layer);
        }
      }
  };
  if (CZNG2D.windowFlag == 1) {
    byFaces();
  } else {
    int32_t cutFlag = 0;
    if (viewId > 0) {
      double lo = 0, hi = 0;
      FIGLISZBEREICH(edges, edgeCount, lo, hi);
      if (hi < CALLG.view.lowerLimit || lo > CALLG.view.upperLimit) return;
      cutFlag = lo > CALLG.view.lowerLimit && hi < CALLG.view.upperLimit ? 0 : 1;
    }
    bool upright = true;
    for (int32_t k = 2; k < faceCount && upright; ++k)
      for (int32_t cursor = faces[k], face = 0; upright && LISNEXT(cursor, face) != 0;) {
        if (face < 1) continue;
        double nx = 0, ny = 0, nz = 0;
        int32_t error = 0;
        FLNORMALF(face, 0, nx, ny, nz, error);
        if (std::fabs(nz) > kTol) upright = false;
      }
    if (!upright)
      byFaces();
    else
      for (int32_t k = 0; k < 4 && k < edgeCount; ++k) Export2D().FIGLISEXP2D(edges[k], cutFlag, layer);
  }
  for (int32_t k = 0; k < edgeCount; ++k)
    for (int32_t cursor = edges[k], fig = 0; MemListNext(cursor, fig) != 0;)
      if (fig >= 1) IdxMarkInLine(fig, false);
}

int32_t WANDOEFFLEER(const int32_t& opening) {
  if (opening <= 0 || OBJAKTIV(opening) == 0) return 0;
  const int32_t target = GETATT(opening, 18);
  if (target <= 0) return 0;
  const ObjEntry e = ReadObj(target);
  return e.act > 0 && e.cls == 2 && e.type == 4 ? target : 0;
}

int32_t WANDANSCHLCODE(const int32_t& code, const int32_t& partner, const int32_t& material) {
  if (partner <= 0 || OBJAKTIV(partner) == 0 || EBENAUS(GETATT(partner, 1))) return 0;
  if (code % 2 != 0) return code;
  return GETATT(partner, 4) == material ? code - 1 : 0;
}

void WANDANSCHLGRUND(const int32_t& joins, const int32_t& material) {
  int32_t cursor = joins, code = 0, partner = 0;
  while (LISNEXT(cursor, code) != 0 && LISNEXT(cursor, partner) != 0) {
    int32_t c = WANDANSCHLCODE(code, partner, material);
    const bool split = c >= 17 && c <= 32;
    if (split) c -= 16;
    if (c < 1 || c > 16) continue;
    const ObjEntry e = ReadObj(partner);
    if (e.cls != 2 || e.type != 61) continue;
    WallFields p;
    Records().getWall(e.rec, p);
    // The partner's outline behind the wall's: it starts after the wall's
    // closing entry and is left there (nothing reads past WUMRANZ).
    int32_t first = 0, ends[4] = {}, status = 1;
    WANDUMRISS(p.edges, kLists, p.faces, kLists, CWANDSEIT.WUMRANZ, first, ends, status);
    if (status == 0) CleanEnd(c, first, ends[3], split);
  }
}
