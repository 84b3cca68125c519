#include "kernel/wall_segments.h"

#include <cmath>
#include <utility>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/figure_cuts.h"
#include "kernel/geometry.h"
#include "kernel/input_points.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "kernel/views.h"
#include "store/ListValues.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

KernelWallInput& Run() { return CALLG.wallInput; }

// A figure as the records give it: arcs as (start, centre, end).
struct Fig {
  int32_t kind = 0, pen = 1, lineType = 1, n = 0;
  int32_t p[5] = {};
  int32_t First() const { return n > 0 ? p[0] : 0; }
  int32_t Last() const { return n > 0 ? p[n - 1] : 0; }
  int32_t Centre() const { return n == 3 ? p[1] : 0; }
};

Fig ReadFig(int32_t obj) {
  Fig f;
  if (obj <= 0) return f;
  f.n = Records().getFig(obj, f.kind, f.pen, f.lineType, f.p, 5);
  if (f.n > 5) f.n = 5;
  if (f.n < 0) f.n = 0;
  return f;
}

bool IsArc(int32_t kind) { return kind >= 3 && kind <= 5; }

struct Pt {
  double x = 0, y = 0, z = 0;
};
Pt Get(int32_t point) {
  Pt p;
  if (point > 0) GETPKT(point, p.x, p.y, p.z);
  return p;
}

// A line or arc from a to b (an arc around the centre point).
int32_t MakeLike(const Fig& like, int32_t a, int32_t b, int32_t centre) {
  if (IsArc(like.kind)) {
    const int32_t pts[3] = {a, centre, b};
    return MakeFig(like.kind, like.pen, like.lineType, pts, 3);
  }
  return MakeLine(like.pen, like.lineType, a, b);
}

int32_t Head(int32_t list) { return list > 0 ? LISVAL(list) : 0; }
// Joint edges are drawn with pen 0 and line type 1.
void MarkJoint(int32_t list) {
  for (int32_t fig : ListValues(list)) {
    PUTATT(fig, 2, 0);
    PUTATT(fig, 3, 1);
  }
}

int32_t RecordOf(int32_t obj) { return ReadObj(obj).rec; }
void GetLists(int32_t segment, int32_t& layer, int32_t& material, int32_t* lists) {
  Records().getMasonry(RecordOf(segment), layer, material, lists);
}
void SetLists(int32_t segment, int32_t layer, int32_t material, const int32_t* lists) {
  Records().setMasonry(RecordOf(segment), layer, material, lists);
}

// The figure's points replaced (references taken on the new ones first).
void SetPoints(int32_t fig, const Fig& f, const int32_t* points) {
  for (int32_t i = 0; i < f.n; ++i)
    if (points[i] != f.p[i]) PKTREF(points[i]);
  Records().setFigPoints(fig, points, f.n);
  for (int32_t i = 0; i < f.n; ++i)
    if (points[i] != f.p[i]) PKTLOES(f.p[i]);
}

void Unit(double& x, double& y) {
  const double len = std::hypot(x, y);
  if (len > 0) {
    x /= len;
    y /= len;
  }
}

// The nearer of two candidate points to a reference point.
void Nearer(const double* q1, const double* q2, int32_t count, const double* ref, double* out) {
  const bool second = count == 2 && ABST2D(q2[0], q2[1], ref[0], ref[1]) < ABST2D(q1[0], q1[1], ref[0], ref[1]);
  out[0] = second ? q2[0] : q1[0];
  out[1] = second ? q2[1] : q1[1];
}

// Where the new side (line a0-a1, or the circle around m through a0) meets
// the previous segment's end line from `from` to `to`.
bool EndLineCut(bool arc, const double* a0, const double* a1, const double* m, const double* from, const double* to,
                double* out) {
  if (!arc) {
    int32_t error = 0;
    SCHNLINLIN2(a0, a1, from, to, out[0], out[1], error);
    return error == 0;
  }
  double q1[2], q2[2];
  int32_t count = 0;
  if (XYGLEICH(from[0], from[1], to[0], to[1]) != 0) return false;
  SCHNLINKRS(from, to, a0, a0, m, q1, q2, count);
  if (count <= 0) return false;
  Nearer(q1, q2, count, to, out);
  return true;
}

// The previous segment thicker: its end edge X (G to H) is split where the
// new segment meets it, so only the covered piece becomes a joint edge.
void SplitEnd(int32_t& list, const double* s1, const double* s2, bool centred, double z, FreshPoints& fresh) {
  int32_t x = 0;
  list = LISPOP(list, x);
  const Fig f = ReadFig(x);
  const int32_t g = f.First(), h = f.Last();
  int32_t start = g;
  if (centred) {
    const int32_t j2 = fresh.New(s2[0], s2[1], z);
    list = LISPUSH(list, MakeLine(f.pen, f.lineType, g, j2));
    start = j2;
  }
  const int32_t j1 = fresh.New(s1[0], s1[1], z);
  const int32_t rest = MakeLine(f.pen, f.lineType, j1, h);
  const int32_t pts[2] = {start, j1};
  SetPoints(x, f, pts);
  PUTATT(x, 2, 0);
  PUTATT(x, 3, 1);
  list = LISPUSH(list, x);
  list = LISPUSH(list, rest);
  REVLIS(list);
}

// The new segment thicker: the shared joint edge Y is extended to the new
// side points (J2 in front of it with the centre guide, J1 behind it).
void ExtendFront(int32_t& list, const double* a0, const double* b0, bool centred, double z, const Fig& style,
                 FreshPoints& fresh, int32_t& j1, int32_t& j2) {
  int32_t y = 0;
  list = LISPOP(list, y);
  const Fig f = ReadFig(y);
  if (centred) {
    j2 = fresh.New(b0[0], b0[1], z);
    list = LISPUSH(list, MakeLine(style.pen, style.lineType, j2, f.First()));
  }
  list = LISPUSH(list, y);
  j1 = fresh.New(a0[0], a0[1], z);
  list = LISPUSH(list, MakeLine(style.pen, style.lineType, f.Last(), j1));
  REVLIS(list);
}

// The joint edges (pen 0) of a list, each with one more use.
int32_t SharedJointEdges(int32_t list) {
  int32_t shared = 0;
  for (int32_t fig : ListValues(list))
    if (GETATT(fig, 2) == 0) {
      REFOBJ(fig);
      shared = LISPUSH(shared, fig);
    }
  REVLIS(shared);
  return shared;
}

// A copy of each figure of the list, its points mapped: the given pairs
// first, any other point to a new one above it at the height.
int32_t CopyList(int32_t list, const std::vector<std::pair<int32_t, int32_t>>& given, double z, FreshPoints& fresh) {
  std::vector<std::pair<int32_t, int32_t>> map = given;
  auto mapped = [&](int32_t p) {
    for (const auto& [from, to] : map)
      if (from == p) return to;
    const Pt q = Get(p);
    const int32_t made = fresh.New(q.x, q.y, z);
    map.emplace_back(p, made);
    return made;
  };
  int32_t copy = 0;
  for (int32_t fig : ListValues(list)) {
    const Fig f = ReadFig(fig);
    int32_t pts[5];
    for (int32_t i = 0; i < f.n; ++i) pts[i] = mapped(f.p[i]);
    copy = LISPUSH(copy, MakeFig(f.kind, f.pen, f.lineType, pts, f.n));
  }
  REVLIS(copy);
  return copy;
}

void RestoreThickness() { Run().WSTAERKE = Run().WSTAERKEALT; }

}  // namespace

double GETEBFAKTOR() {
  const double factor = Services().GETPAR(825);
  return factor > 0 ? factor : 1.0;
}

void EMAUSCHN(const int32_t& kind, const double* start, const double* end, const double* centre, const int32_t& edge,
              double* point, int32_t& code) {
  code = 0;
  const Fig e = ReadFig(edge);
  const Pt s = Get(e.First()), t = Get(e.Last());
  const Pt m = e.n == 3 ? Get(e.Centre()) : t;
  const double es[2] = {s.x, s.y}, ee[2] = {t.x, t.y}, em[2] = {m.x, m.y};
  double q1[2] = {}, q2[2] = {};
  int32_t status = 0;
  SCHNFIGFIG(e.kind, es, ee, em, kind, start, end, centre, q1, q2, status);
  if (status < 0) {
    point[0] = ee[0];
    point[1] = ee[1];
  } else if (status == 0) {
    code = 16;
  } else {
    Nearer(q1, q2, status, ee, point);
  }
}

void EMAUERZ(int32_t* lists, const int32_t& count, int32_t& segment) {
  KernelWallInput& w = Run();
  FreshPoints fresh;
  const int32_t n = count < kSegmentLists ? count : kSegmentLists;
  int32_t l[kSegmentLists] = {};
  for (int32_t i = 0; i < n; ++i) l[i] = lists[i];
  const Fig f0 = ReadFig(Head(l[0])), f1 = ReadFig(Head(l[1]));
  const Pt f0s = Get(f0.First()), f0e = Get(f0.Last()), f1s = Get(f1.First()), f1e = Get(f1.Last());
  const bool full = f0.First() == f0.Last();

  int32_t ta = 0, tc = 0;
  if (l[6] > 0) {
    ta = ReadFig(Head(l[6])).First();
    tc = ReadFig(LASTLIS(l[6])).Last();
  } else {
    ta = fresh.New(f0s.x, f0s.y, w.WZOBENALT);
    tc = fresh.New(f1s.x, f1s.y, w.WZOBENALT);
  }
  const int32_t tb = full ? ta : fresh.New(f0e.x, f0e.y, w.WZOBEN);
  const int32_t td = full ? tc : fresh.New(f1e.x, f1e.y, w.WZOBEN);
  auto topCentre = [&](const Fig& f) {
    if (!IsArc(f.kind)) return 0;
    const Pt m = Get(f.Centre());
    return fresh.New(m.x, m.y, w.WZOBEN);
  };
  l[4] = LISPUSH(0, MakeLike(f0, ta, tb, topCentre(f0)));
  l[5] = LISPUSH(0, MakeLike(f1, tc, td, topCentre(f1)));
  if (l[6] <= 0) l[6] = CopyList(l[2], {{f0.First(), ta}, {f1.First(), tc}}, w.WZOBENALT, fresh);
  l[7] = CopyList(l[3], {{f0.Last(), tb}, {f1.Last(), td}}, w.WZOBEN, fresh);

  // Verticals, from the oldest: start of the first side, start of the
  // second, end of the first, end of the second.
  int32_t verticals = 0;
  if (l[8] > 0) {
    const std::vector<int32_t> given = ListValues(l[8]);
    for (auto it = given.rbegin(); it != given.rend(); ++it) verticals = LISPUSH(verticals, *it);
    DELLIS(l[8]);
  } else {
    verticals = LISPUSH(verticals, MakeLine(f0.pen, f0.lineType, ta, f0.First()));
    verticals = LISPUSH(verticals, MakeLine(f0.pen, f0.lineType, tc, f1.First()));
  }
  verticals = LISPUSH(verticals, MakeLine(f0.pen, f0.lineType, tb, f0.Last()));
  verticals = LISPUSH(verticals, MakeLine(f0.pen, f0.lineType, td, f1.Last()));
  l[8] = verticals;

  segment = Records().putMasonry(Services().IGTPAR(7), Services().IGTPAR(16), l);
  for (int32_t i = 0; i < n; ++i) lists[i] = l[i];
}

void EMAUNEU(const int32_t& figure, const int32_t& previous, int32_t& segment, int32_t& fullCircle, int32_t& code) {
  segment = fullCircle = code = 0;
  KernelWallInput& w = Run();
  w.WSTAERKEALT = w.WSTAERKE;
  w.WSTAERKE = Services().GETPAR(62) * GETEBFAKTOR();
  w.WZUNTENALT = w.WZUNTEN;
  w.WZUNTEN = Services().GETPAR(12);
  w.WZOBENALT = w.WZOBEN;
  w.WZOBEN = Services().GETPAR(13);
  if (Services().IGTPAR(63) != w.WFUEHRUNG) return;

  const Fig f = ReadFig(figure);
  const bool arc = IsArc(f.kind);
  const Pt p0 = Get(f.First()), pn = Get(f.Last());
  const Pt m = arc ? Get(f.Centre()) : pn;
  // A line without length or an arc without radius gives no direction to
  // offset along: no segment is made.
  const bool degenerate = f.n < 2 || (!arc && f.kind != 1) || (!arc && XYGLEICH(p0.x, p0.y, pn.x, pn.y) != 0) ||
                          (arc && XYGLEICH(p0.x, p0.y, m.x, m.y) != 0);
  if (degenerate) {
    RestoreThickness();
    return;
  }
  double ns[2], ne[2];
  if (arc) {
    ns[0] = p0.x - m.x, ns[1] = p0.y - m.y;
    ne[0] = pn.x - m.x, ne[1] = pn.y - m.y;
    Unit(ns[0], ns[1]);
    Unit(ne[0], ne[1]);
    if (f.kind == 4)
      for (double* v : {ns, ne}) v[0] = -v[0], v[1] = -v[1];
  } else {
    int32_t error = 0;
    NORMVEK2D(p0.x, p0.y, pn.x, pn.y, 1, ns[0], ns[1], error);
    ne[0] = ns[0];
    ne[1] = ns[1];
  }
  const int32_t connection = Services().IGTPAR(857);
  const int32_t guide = w.WFUEHRUNG;
  const bool centred = guide == 3;
  const double t1 = w.WSTAERKE;
  const double t0 = connection == 2 && !arc ? w.WSTAERKEALT : w.WSTAERKE;
  const double sa = guide == 1 ? 1.0 : guide == 2 ? -1.0 : 0.5;
  const double sb = -0.5;
  const double a0[2] = {p0.x + sa * t0 * ns[0], p0.y + sa * t0 * ns[1]};
  const double a1[2] = {pn.x + sa * t1 * ne[0], pn.y + sa * t1 * ne[1]};
  const double b0[2] = {p0.x + sb * t0 * ns[0], p0.y + sb * t0 * ns[1]};
  const double b1[2] = {pn.x + sb * t1 * ne[0], pn.y + sb * t1 * ne[1]};
  const double mc[2] = {m.x, m.y};

  if (centred) {
    // The input figure is only the axis.
    BILDNEUOBJ(figure, 0);
    PUTATT(figure, 2, 6);
    PUTATT(figure, 3, 2);
    BILDNEUOBJ(figure, 1);
  }

  FreshPoints fresh;
  int32_t l[kSegmentLists] = {};
  const Fig style = f;
  auto centreAt = [&](double z) { return arc ? fresh.New(m.x, m.y, z) : 0; };

  if (previous <= 0) {
    const bool full = f.kind == 5;
    int32_t lineB = 0;
    if (centred) {
      const int32_t s = fresh.New(b0[0], b0[1], p0.z);
      const int32_t e = full ? s : fresh.New(b1[0], b1[1], pn.z);
      lineB = MakeLike(style, s, e, centreAt(p0.z));
    }
    const int32_t s = fresh.New(a0[0], a0[1], p0.z);
    const int32_t e = full ? s : fresh.New(a1[0], a1[1], pn.z);
    const int32_t lineA = MakeLike(style, s, e, centreAt(p0.z));
    const int32_t side0 = centred ? lineB : figure;
    l[0] = LISPUSH(0, side0);
    l[1] = LISPUSH(0, lineA);
    if (full) {
      fullCircle = 1;
    } else {
      const Fig s0 = ReadFig(side0);
      l[2] = LISPUSH(0, MakeLine(f.pen, f.lineType, s0.First(), s));
      l[3] = LISPUSH(0, MakeLine(f.pen, f.lineType, s0.Last(), e));
    }
  } else {
    if (f.kind == 5) {
      code = 15;
      RestoreThickness();
      return;
    }
    int32_t layer = 0, material = 0, prev[kSegmentLists] = {};
    GetLists(previous, layer, material, prev);
    const int32_t e0 = Head(prev[0]), e1 = Head(prev[1]), e4 = Head(prev[4]), e5 = Head(prev[5]);
    if (GETTYP(e0) == 5) {
      code = 422;
      RestoreThickness();
      return;
    }
    const bool step = connection == 1 && GLEICH(w.WSTAERKE, w.WSTAERKEALT) == 0;
    double s1[2] = {}, s2[2] = {};
    bool found = true;
    if (step) {
      const Pt e0e = Get(ReadFig(e0).Last()), e1e = Get(ReadFig(e1).Last());
      const double from[2] = {e0e.x, e0e.y}, to[2] = {e1e.x, e1e.y};
      found = EndLineCut(arc, a0, a1, mc, from, to, s1);
      if (found && centred) found = EndLineCut(arc, b0, b1, mc, to, from, s2);
    } else {
      int32_t c = 0;
      EMAUSCHN(f.kind, a0, a1, mc, e1, s1, c);
      if (c == 0 && centred) EMAUSCHN(f.kind, b0, b1, mc, e0, s2, c);
      found = c == 0;
    }
    if (!found) {
      code = 16;
      RestoreThickness();
      return;
    }

    Services().ZEIGELEM(previous, 0);
    int32_t j1 = 0, j2 = 0;
    const bool previousThicker = step && w.WSTAERKEALT > w.WSTAERKE;
    if (previousThicker) {
      // The split points lie on the previous segment's end edges, at its heights.
      SplitEnd(prev[3], s1, s2, centred, w.WZUNTENALT, fresh);
      SplitEnd(prev[7], s1, s2, centred, w.WZOBENALT, fresh);
      SetLists(previous, layer, material, prev);
      // The joint piece of the bottom end edge runs from J2 (or G) to J1.
      for (int32_t fig : ListValues(prev[3]))
        if (GETATT(fig, 2) == 0) {
          const Fig x = ReadFig(fig);
          j1 = x.Last();
          j2 = x.First();
        }
    } else if (step) {
      MarkJoint(prev[3]);
      MarkJoint(prev[7]);
    } else {
      const int32_t e1end = ReadFig(e1).Last();
      PUTPKT(e1end, s1[0], s1[1], w.WZUNTENALT);
      PUTPKT(ReadFig(e5).Last(), s1[0], s1[1], w.WZOBENALT);
      if (centred) {
        PUTPKT(ReadFig(e0).Last(), s2[0], s2[1], w.WZUNTENALT);
        PUTPKT(ReadFig(e4).Last(), s2[0], s2[1], w.WZOBENALT);
      }
      MarkJoint(prev[3]);
      MarkJoint(prev[7]);
      j1 = e1end;
      j2 = ReadFig(e0).Last();
    }
    Services().ZEIGELEM(previous, 1);

    l[2] = SharedJointEdges(prev[3]);
    l[6] = SharedJointEdges(prev[7]);
    if (step && !previousThicker) {
      int32_t top1 = 0, top2 = 0;
      ExtendFront(l[2], a0, b0, centred, w.WZUNTENALT, style, fresh, j1, j2);
      ExtendFront(l[6], a0, b0, centred, w.WZOBENALT, style, fresh, top1, top2);
    }
    const int32_t lineA = MakeLike(style, j1, fresh.New(a1[0], a1[1], w.WZUNTEN), centreAt(w.WZUNTEN));
    int32_t side0 = figure;
    if (centred) side0 = MakeLike(style, j2, fresh.New(b1[0], b1[1], w.WZUNTEN), centreAt(w.WZUNTEN));
    l[0] = LISPUSH(0, side0);
    l[1] = LISPUSH(0, lineA);
    l[3] = LISPUSH(0, MakeLine(f.pen, f.lineType, ReadFig(side0).Last(), ReadFig(lineA).Last()));
    const std::vector<int32_t> verticals = ListValues(prev[8]);
    for (std::size_t i = 0; i < 2 && i < verticals.size(); ++i) {
      REFOBJ(verticals[i]);
      LISAPPEND(l[8], verticals[i]);
    }
  }
  EMAUERZ(l, kSegmentLists, segment);
  Services().ZEIGELEM(segment, 1);
}

void FIGPKTE(const int32_t& figure, int32_t& kind, int32_t* points, int32_t& count, double* start, double* end,
             double* centre) {
  const Fig f = ReadFig(figure);
  kind = f.kind;
  count = f.n;
  for (int32_t i = 0; i < f.n; ++i) points[i] = f.p[i];
  const Pt s = Get(f.First()), e = Get(f.Last());
  const Pt m = f.n == 3 ? Get(f.Centre()) : e;
  start[0] = s.x, start[1] = s.y;
  end[0] = e.x, end[1] = e.y;
  centre[0] = m.x, centre[1] = m.y;
}

void PKTERSFIG(const int32_t& figure, const int32_t& oldPoint, const int32_t& newPoint) {
  if (figure <= 0 || oldPoint == newPoint) return;
  const Fig f = ReadFig(figure);
  int32_t pts[5];
  bool changed = false;
  for (int32_t i = 0; i < f.n; ++i) {
    pts[i] = f.p[i] == oldPoint ? newPoint : f.p[i];
    changed = changed || pts[i] != f.p[i];
  }
  if (changed) SetPoints(figure, f, pts);
}

void PKTERSLIS(const int32_t& list, const int32_t& oldPoint, const int32_t& newPoint) {
  for (int32_t fig : ListValues(list)) PKTERSFIG(fig, oldPoint, newPoint);
}

void FIGLISTEIL(int32_t& listA, const int32_t& listB) {
  const std::vector<int32_t> b = ListValues(listB);
  for (int32_t cell = listA; cell > 0; cell = LISREST(cell)) {
    const int32_t a = LISVAL(cell);
    const Fig fa = ReadFig(a);
    for (int32_t other : b) {
      if (other == a) break;
      const Fig fb = ReadFig(other);
      const bool same = (fa.First() == fb.First() && fa.Last() == fb.Last()) ||
                        (fa.First() == fb.Last() && fa.Last() == fb.First());
      if (!same) continue;
      REFOBJ(other);
      DELRECOBJ(a);
      MemListSetValue(cell, other);
      break;
    }
  }
}

void EMAUOEFFNEN(const int32_t& figure, const int32_t& segment) {
  KernelWallInput& w = Run();
  int32_t layer = 0, material = 0, l[kSegmentLists] = {};
  GetLists(segment, layer, material, l);
  const int32_t h0 = Head(l[0]), h1 = Head(l[1]), h4 = Head(l[4]), h5 = Head(l[5]);
  const Fig f = ReadFig(figure), g0 = ReadFig(h0), g1 = ReadFig(h1);
  Pt e = Get(f.Last());
  double v[2] = {0, 0}, d = 0;
  if (!IsArc(f.kind)) {
    const Pt s = Get(f.First());
    double n[2];
    int32_t error = 0;
    NORMVEK2D(s.x, s.y, e.x, e.y, 1, n[0], n[1], error);
    const double p[2] = {e.x, e.y}, q[2] = {e.x + n[0], e.y + n[1]};
    const Pt a = Get(g0.First()), b = Get(g0.Last()), c = Get(g1.First()), dd = Get(g1.Last());
    const double a0[2] = {a.x, a.y}, a1[2] = {b.x, b.y}, c0[2] = {c.x, c.y}, c1[2] = {dd.x, dd.y};
    double x0[2], x1[2];
    int32_t e0 = 0, e1 = 0;
    SCHNLINLIN2(p, q, a0, a1, x0[0], x0[1], e0);
    SCHNLINLIN2(p, q, c0, c1, x1[0], x1[1], e1);
    d = ABST2D(x0[0], x0[1], x1[0], x1[1]);
    v[0] = x1[0] - x0[0];
    v[1] = x1[1] - x0[1];
  } else {
    auto radius = [](const Fig& g) {
      const Pt s = Get(g.First()), m = Get(g.Centre());
      return ABST2D(s.x, s.y, m.x, m.y);
    };
    d = std::fabs(radius(g0) - radius(g1));
    const Pt m = Get(f.Centre());
    double u[2] = {e.x - m.x, e.y - m.y};
    Unit(u[0], u[1]);
    double sign = w.WFUEHRUNG == 2 ? -1.0 : 1.0;
    if (f.kind == 4) sign = -sign;
    v[0] = sign * d * u[0];
    v[1] = sign * d * u[1];
  }
  if (w.WFUEHRUNG == 3) {
    v[0] /= 2;
    v[1] /= 2;
  }
  RPROJSCHR(e.x, e.y, e.z);

  w.WZUNTENALT = Get(g1.First()).z;
  w.WZUNTEN = Get(g1.Last()).z;
  PUTPKT(g1.Last(), e.x + v[0], e.y + v[1], w.WZUNTEN);
  if (w.WFUEHRUNG == 3) PUTPKT(g0.Last(), e.x - v[0], e.y - v[1], w.WZUNTEN);
  const Fig g4 = ReadFig(h4), g5 = ReadFig(h5);
  w.WZOBENALT = Get(g5.First()).z;
  w.WZOBEN = Get(g5.Last()).z;
  PUTPKT(g5.Last(), e.x + v[0], e.y + v[1], w.WZOBEN);
  if (w.WFUEHRUNG == 3) PUTPKT(g4.Last(), e.x - v[0], e.y - v[1], w.WZOBEN);

  // End edges visible and whole again.
  auto reopen = [](int32_t& list, const Fig& style) {
    const int32_t head = Head(list);
    PUTATT(head, 2, style.pen);
    PUTATT(head, 3, style.lineType);
    if (LENLIS(list) <= 1) return false;
    int32_t x = 0, other = 0, z = 0;
    list = LISPOP(list, x);
    while (list > 0) {
      list = LISPOP(list, other);
      const int32_t end = ReadFig(other).Last();
      PKTREF(end);
      if (z > 0) PKTLOES(z);
      z = end;
      DELRECOBJ(other);
    }
    const Fig fx = ReadFig(x);
    int32_t pts[2] = {fx.First(), z};
    SetPoints(x, fx, pts);
    PKTLOES(z);
    list = LISPUSH(0, x);
    return true;
  };
  const bool merged3 = reopen(l[3], g1);
  const bool merged7 = reopen(l[7], g5);
  if (merged3 || merged7) SetLists(segment, layer, material, l);
  w.WSTAERKE = d;
}

void EMAUSCHLIESS(const int32_t& last, const int32_t& first, int32_t& code) {
  code = 0;
  if (last == first) return;
  code = 1;
  int32_t layerL = 0, materialL = 0, L[kSegmentLists] = {};
  int32_t layerF = 0, materialF = 0, F[kSegmentLists] = {};
  GetLists(last, layerL, materialL, L);
  GetLists(first, layerF, materialF, F);
  const int32_t a0 = Head(L[0]), a1 = Head(L[1]), f0 = Head(F[0]), f1 = Head(F[1]);
  const int32_t ta0 = Head(L[4]), ta1 = Head(L[5]), tf0 = Head(F[4]), tf1 = Head(F[5]);
  auto noJoin = [&code]() {
    Services().MELDUNG(1);
    code = 0;
  };
  if (GLEICH(Get(ReadFig(a0).Last()).z, Get(ReadFig(f0).First()).z) == 0 ||
      GLEICH(Get(ReadFig(ta0).Last()).z, Get(ReadFig(tf0).First()).z) == 0) {
    noJoin();
    return;
  }
  struct Side {
    int32_t kind, points[5], count;
    double s[2], e[2], m[2];
  };
  auto side = [](int32_t fig) {
    Side x{};
    FIGPKTE(fig, x.kind, x.points, x.count, x.s, x.e, x.m);
    return x;
  };
  const Side sa0 = side(a0), sf0 = side(f0), sa1 = side(a1), sf1 = side(f1);
  auto meets = [](const Side& a, const Side& f) { return XYGLEICH(a.e[0], a.e[1], f.s[0], f.s[1]) != 0; };

  if (meets(sa0, sf0) && meets(sa1, sf1) && sa1.kind == 1 && sf1.kind == 1) {
    // The last segment runs straight on into the first: the first takes over its start.
    Services().ZEIGELEM(last, 0);
    Services().ZEIGELEM(first, 0);
    auto takeStart = [](int32_t from, int32_t to, std::initializer_list<int32_t> lists) {
      const int32_t oldStart = ReadFig(to).First(), newStart = ReadFig(from).First();
      PKTERSFIG(to, oldStart, newStart);
      for (int32_t list : lists) PKTERSLIS(list, oldStart, newStart);
    };
    takeStart(a0, f0, {F[2], F[8]});
    takeStart(a1, f1, {F[2], F[8]});
    takeStart(ta0, tf0, {F[6], F[8]});
    takeStart(ta1, tf1, {F[6], F[8]});
    MarkJoint(F[2]);
    MarkJoint(F[6]);
    Services().ZEIGELEM(first, 1);
    code = -1;
    return;
  }

  // Both sides first, so that a side that cannot be joined leaves both segments as they were.
  double cut[2][2] = {};
  bool cuts[2] = {false, false};
  const Side* sides[2][2] = {{&sa0, &sf0}, {&sa1, &sf1}};
  for (int k = 0; k < 2; ++k) {
    const Side& a = *sides[k][0];
    const Side& f = *sides[k][1];
    if (meets(a, f)) continue;
    double q1[2], q2[2];
    int32_t status = 0;
    SCHNFIGFIG(a.kind, a.s, a.e, a.m, f.kind, f.s, f.e, f.m, q1, q2, status);
    if (status <= 0) {
      noJoin();
      return;
    }
    Nearer(q1, q2, status, a.e, cut[k]);
    cuts[k] = true;
  }

  code = 0;
  Services().ZEIGELEM(last, 0);
  Services().ZEIGELEM(first, 0);
  KernelWallInput& w = Run();
  FreshPoints fresh;
  const int32_t bottom[2][2] = {{a0, f0}, {a1, f1}};
  const int32_t top[2][2] = {{ta0, tf0}, {ta1, tf1}};
  auto join = [&](const int32_t (&pair)[2][2], int32_t k, double z, int32_t lastEnds, int32_t firstStarts,
                  int32_t lastVerticals, int32_t firstVerticals) {
    const int32_t a = pair[k][0], f = pair[k][1];
    const int32_t oldEnd = ReadFig(a).Last(), oldStart = ReadFig(f).First();
    int32_t joint = oldStart;
    if (cuts[k]) {
      joint = fresh.New(cut[k][0], cut[k][1], z);
      PKTERSFIG(f, oldStart, joint);
      PKTERSLIS(firstStarts, oldStart, joint);
      PKTERSLIS(firstVerticals, oldStart, joint);
    }
    PKTERSFIG(a, oldEnd, joint);
    PKTERSLIS(lastEnds, oldEnd, joint);
    PKTERSLIS(lastVerticals, oldEnd, joint);
  };
  for (int k = 0; k < 2; ++k) join(bottom, k, w.WZUNTEN, L[3], F[2], L[8], F[8]);
  for (int k = 0; k < 2; ++k) join(top, k, w.WZOBEN, L[7], F[6], L[8], F[8]);
  MarkJoint(F[2]);
  MarkJoint(F[6]);
  FIGLISTEIL(L[3], F[2]);
  FIGLISTEIL(L[7], F[6]);
  FIGLISTEIL(L[8], F[8]);
  SetLists(last, layerL, materialL, L);
  Services().ZEIGELEM(last, 1);
  Services().ZEIGELEM(first, 1);
}
