#include "kernel/trim.h"

#include <cmath>

#include "kernel/element_kinds.h"
#include "kernel/KernelServices.h"
#include "kernel/attributes.h"
#include "kernel/arc_pieces.h"
#include "kernel/element_list.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/figure_cuts.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/list_walkers.h"
#include "kernel/startup.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/trim_common.h"
#include "kernel/undo_journal.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using facework::Fig;
using facework::ReadFig;

namespace {

TrimPickRecord g_picks;

constexpr int32_t kWall10 = 24;
constexpr int32_t kAttrView = 5;
constexpr int32_t kParRadius = 848;       // "Rundungsradius" (5848)
constexpr int32_t kParLayerFactor = 825;  // "Ebenenfaktor" (5825)

double Tolerance() { return CALLG.tolerance > 0.0 ? CALLG.tolerance : 1e-6; }

bool InBox(const double* a, const double* b, const double* p) {
  const double t = Tolerance();
  return p[0] >= std::min(a[0], b[0]) - t && p[0] <= std::max(a[0], b[0]) + t && p[1] >= std::min(a[1], b[1]) - t &&
         p[1] <= std::max(a[1], b[1]) + t;
}

double Plan(const double* a, const double* b) { return ABST2D(a[0], a[1], b[0], b[1]); }

int32_t TypeOf(int32_t element) {
  if (element <= 0) return -1;
  const ObjEntry e = ReadObj(element);
  return e.cls == 2 ? e.type : -1;
}

bool IsLine(int32_t figure) { return figure > 0 && ReadObj(figure).cls == 1 && ReadFig(figure).sub == 1; }

// The copies of the polygon's figures, in order, with the copies of the
// figure and of the other figure (when it is one of them).
int32_t CopyFigures(int32_t element, int32_t figure, int32_t other, int32_t& copyOfFigure, int32_t& copyOfOther) {
  copyOfFigure = copyOfOther = 0;
  int32_t copy = 0, cursor = GETATT(element, att::kMainList), f = 0;
  while (LISNEXT(cursor, f)) {
    const int32_t c = Records().duplicateFigure(f);
    if (f == figure) copyOfFigure = c;
    if (f == other) copyOfOther = c;
    copy = LISPUSH(copy, c);
  }
  REVLIS(copy);
  return copy;
}

bool EmptyList(int32_t list) { return list <= 0; }

struct PolygonPieces {
  int32_t parts[2] = {0, 0};  // the figures before and after the trimmed end
  int32_t copy = 0;           // the trimmed figure's copy
  int32_t otherCopy = 0;      // the copy of the other figure when it is in the polygon
};

// The polygon's figures copied and split at the replaced end k of figure.
PolygonPieces SplitPolygon(int32_t element, int32_t figure, int32_t k, int32_t other = 0) {
  PolygonPieces p;
  int32_t copy = CopyFigures(element, figure, other, p.copy, p.otherCopy);
  LISTEILEN(copy, p.copy, k == 1 ? 1 : 0, p.parts[0], p.parts[1]);
  DELLIS(copy);
  return p;
}

void SplitAgain(int32_t& list, int32_t figure, int32_t k, int32_t& before, int32_t& after) {
  LISTEILEN(list, figure, k == 1 ? 1 : 0, before, after);
  DELLIS(list);
}

// The new end point of the line: the height taken along the line.
int32_t NewEndPoint(const Fig& f, const double* x) {
  double s[3], e[3];
  GETPKT(f.First(), s[0], s[1], s[2]);
  GETPKT(f.Last(), e[0], e[1], e[2]);
  const double d = Plan(s, e);
  const double z = d > 0.0 ? s[2] + Plan(s, x) / d * (e[2] - s[2]) : s[2];
  int32_t point = 0;
  NEWPKT(x[0], x[1], z, point);
  return point;
}

// Replaces point k (1 first, else last) of the line copy by the point; the
// point's reference passes to the line, the old point loses one.
void SetLineEnd(int32_t line, int32_t k, int32_t point) {
  const Fig f = ReadFig(line);
  const int32_t old = k == 1 ? f.First() : f.Last();
  facework::SetEnds(line, f, k == 1 ? point : f.First(), k == 1 ? f.Last() : point);
  PKTLOES(old);
}

int32_t MakePolygons(int32_t element, const std::initializer_list<int32_t*>& lists, int32_t made) {
  const int32_t layer = GETATT(element, att::kLayer), view = GETATT(element, kAttrView);
  for (int32_t* list : lists) {
    if (EmptyList(*list)) continue;
    made = LISPUSH(made, Records().putPoly(layer, *list, view));
    *list = 0;
  }
  return made;
}

void ShowResult(int32_t status) {
  if (status > kTrimSilent) Services().MELDUNG(status);
}

void SetPicks(const double* p1, int32_t figure1, int32_t element1, int32_t chain1, const double* p2, int32_t figure2,
              int32_t element2, int32_t chain2) {
  TrimPickRecord& r = g_picks;
  for (int i = 0; i < 3; ++i) {
    r.p1[i] = p1[i];
    r.p2[i] = p2[i];
  }
  r.figure1 = figure1;
  r.element1 = element1;
  r.chain1 = chain1;
  r.figure2 = figure2;
  r.element2 = element2;
  r.chain2 = chain2;
}

}  // namespace

TrimPickRecord& TrimPicks() { return g_picks; }

int32_t TRIMENDE(const int32_t& kind, const double* a, const double* e, const double* p, const double* s) {
  if (kind == 1 || kind == 10) {
    int32_t k = 1;
    if (InBox(a, e, s)) k = InBox(a, s, p) ? 2 : 1;
    else k = Plan(e, s) < Plan(a, s) ? 2 : 1;
    return kind == 10 && k == 2 ? 4 : k;
  }
  const int32_t side = kind == 3 ? 1 : -1;
  if (PKTSEITE(s[0], s[1], a[0], a[1], e[0], e[1]) == side)
    return PKTSEITE(p[0], p[1], a[0], a[1], s[0], s[1]) == side ? 3 : 1;
  return Plan(e, s) < Plan(a, s) ? 3 : 1;
}

void FIGSCHNITT(const double* p1, const int32_t& figure1, const double* p2, const int32_t& figure2, double* x,
                int32_t& k, int32_t& status) {
  status = kTrimNoIntersection;
  const Fig f1 = ReadFig(figure1), f2 = ReadFig(figure2);
  if (f1.count < 2 || f2.count < 2) return;
  double a1[3], a2[3], a3[3], b1[3], b2[3], b3[3];
  GETPKT(f1.p[0], a1[0], a1[1], a1[2]);
  GETPKT(f1.p[1], a2[0], a2[1], a2[2]);
  GETPKT(f1.Last(), a3[0], a3[1], a3[2]);
  GETPKT(f2.p[0], b1[0], b1[1], b1[2]);
  GETPKT(f2.p[1], b2[0], b2[1], b2[2]);
  GETPKT(f2.Last(), b3[0], b3[1], b3[2]);
  const int32_t kind2 = f2.sub == 10 ? 1 : f2.sub;
  double first[2] = {0, 0}, second[2] = {0, 0};
  int32_t n = 0;
  SCHNFIGFIG(f1.sub, a1, a3, a2, kind2, b1, b3, b2, first, second, n);
  if (n < 0) {
    const double* end = Plan(p1, b3) < Plan(p1, b1) ? b3 : b1;
    first[0] = end[0];
    first[1] = end[1];
    n = 1;
  }
  if (n < 1) return;
  x[0] = first[0];
  x[1] = first[1];
  if (n == 2) {
    const double* near = f1.sub == 1 ? p2 : p1;
    if (Plan(near, second) < Plan(near, first)) {
      x[0] = second[0];
      x[1] = second[1];
    }
  }
  x[2] = 0.0;
  k = TRIMENDE(f1.sub, a1, a3, p1, x);
  status = 0;
}

int32_t TrimmedPolygons(const double* p1, int32_t figure1, int32_t element1, const double* p2, int32_t figure2,
                        int32_t& status) {
  double x[3];
  int32_t k = 0;
  FIGSCHNITT(p1, figure1, p2, figure2, x, k, status);
  if (status != 0) return 0;
  PolygonPieces pieces = SplitPolygon(element1, figure1, k);
  SetLineEnd(pieces.copy, k, NewEndPoint(ReadFig(pieces.copy), x));
  int32_t made = MakePolygons(element1, {&pieces.parts[0], &pieces.parts[1]}, 0);
  REVLIS(made);
  return made;
}

void POLYVERS(int32_t& status) {
  const TrimPickRecord& r = g_picks;
  const int32_t made = TrimmedPolygons(r.p1, r.figure1, r.element1, r.p2, r.figure2, status);
  if (status != 0) return;
  UNDOANF();
  ReplaceElements(LISPUSH(0, r.element1), made);
  UNDOENDE();
}

void POLYWANDECKE(int32_t& status) {
  const TrimPickRecord& r = g_picks;
  const bool wallFirst = TypeOf(r.element1) == type_code::kWall;
  const double* pp = wallFirst ? r.p2 : r.p1;
  const double* pw = wallFirst ? r.p1 : r.p2;
  const int32_t poly = wallFirst ? r.element2 : r.element1, line = wallFirst ? r.figure2 : r.figure1;
  const int32_t wall = wallFirst ? r.element1 : r.element2, face = wallFirst ? r.figure1 : r.figure2;
  // The line first ends at the wall's face, then the wall at the line.
  int32_t made = TrimmedPolygons(pp, line, poly, pw, face, status);
  if (status != 0) return;
  const Fig f = ReadFig(line);
  double a[3], b[3];
  GETPKT(f.First(), a[0], a[1], a[2]);
  GETPKT(f.Last(), b[0], b[1], b[2]);
  int32_t end = 0;
  const int32_t newWall = TrimWallAtLine(wall, face, pw, a, b, status, &end);
  if (newWall <= 0) {
    int32_t obj = 0;
    while (made > 0) {
      made = LISPOP(made, obj);
      LOESOBJ(obj);
    }
    return;
  }
  UNDOANF();
  ReplaceElements(LISPUSH(0, poly), made);
  TakeOverWall(newWall, wall, end, true);
  Services().ZEIGELEM(wall, 1);
  UNDOENDE();
  status = 0;
}

void POLYECKE(int32_t& status) {
  TrimPickRecord& r = g_picks;
  status = kTrimNoIntersection;
  const Fig f1 = ReadFig(r.figure1), f2 = ReadFig(r.figure2);
  double a1[3], a3[3], b1[3], b3[3];
  GETPKT(f1.First(), a1[0], a1[1], a1[2]);
  GETPKT(f1.Last(), a3[0], a3[1], a3[2]);
  GETPKT(f2.First(), b1[0], b1[1], b1[2]);
  GETPKT(f2.Last(), b3[0], b3[1], b3[2]);
  double first[2] = {0, 0}, second[2] = {0, 0};
  int32_t n = 0;
  SCHNFIGFIG(1, a1, a3, a1, 1, b1, b3, b1, first, second, n);
  const bool merge = n < 0;
  double x[3] = {first[0], first[1], 0.0};
  if (merge) {
    // On one line: figure 1 runs on to the far end of figure 2.
    const double* far = Plan(r.p1, b3) > Plan(r.p1, b1) ? b3 : b1;
    x[0] = far[0];
    x[1] = far[1];
  } else if (n < 1) {
    return;
  }
  const int32_t k1 = TRIMENDE(1, a1, a3, r.p1, x);
  const int32_t k2 = TRIMENDE(1, b1, b3, r.p2, x);
  const bool samePolygon = r.element2 == r.element1;
  PolygonPieces one = SplitPolygon(r.element1, r.figure1, k1, samePolygon ? r.figure2 : 0);
  int32_t l2a = 0, l2b = 0, copy2 = 0;
  if (!samePolygon) {
    PolygonPieces two = SplitPolygon(r.element2, r.figure2, k2);
    l2a = two.parts[0];
    l2b = two.parts[1];
    copy2 = two.copy;
  } else {
    // Both in one polygon: the part that holds figure 2's copy is split again.
    copy2 = one.otherCopy;
    int32_t& holder = FINDLIS(one.parts[0], copy2) != 0 ? one.parts[0] : one.parts[1];
    SplitAgain(holder, copy2, k2, l2a, l2b);
  }
  // The fillet between the two lines (not for a merge).
  double radius = Services().GETPAR(kParRadius);
  const double factor = Services().GETPAR(kParLayerFactor);
  if (factor > 0.0) radius *= factor;
  int32_t fillet = 0;
  double t1[3] = {x[0], x[1], 0.0}, t2[3] = {x[0], x[1], 0.0};
  if (!merge && radius > 0.0) {
    const double* keep1 = k1 == 1 ? a3 : a1;
    const double* keep2 = k2 == 1 ? b3 : b1;
    double u1[2] = {keep1[0] - x[0], keep1[1] - x[1]}, u2[2] = {keep2[0] - x[0], keep2[1] - x[1]};
    const double l1 = std::hypot(u1[0], u1[1]), l2 = std::hypot(u2[0], u2[1]);
    double w[2] = {u1[0] / l1 + u2[0] / l2, u1[1] / l1 + u2[1] / l2};
    const double lw = std::hypot(w[0], w[1]);
    if (l1 > 0.0 && l2 > 0.0 && lw > 0.0) {
      for (double* u : {u1, u2}) {
        const double l = std::hypot(u[0], u[1]);
        u[0] /= l;
        u[1] /= l;
      }
      w[0] /= lw;
      w[1] /= lw;
      const double phi = std::atan2(u1[1], u1[0]) - std::atan2(w[1], w[0]);
      const double t = std::abs(radius / std::tan(phi)), c = std::abs(radius / std::sin(phi));
      const int32_t kind = PKTSEITE(u1[0], u1[1], 0.0, 0.0, w[0], w[1]) >= 1 ? 4 : 3;
      t1[0] = x[0] + t * u1[0];
      t1[1] = x[1] + t * u1[1];
      t2[0] = x[0] + t * u2[0];
      t2[1] = x[1] + t * u2[1];
      const double m[2] = {x[0] + c * w[0], x[1] + c * w[1]};
      // The three points at the height of T1 along figure 1.
      const int32_t pt1 = NewEndPoint(f1, t1);
      double z = 0.0, dummy = 0.0;
      GETPKT(pt1, dummy, dummy, z);
      PKTLOES(pt1);
      int32_t points[3] = {0, 0, 0};
      NEWPKT(t1[0], t1[1], z, points[0]);
      NEWPKT(m[0], m[1], z, points[1]);
      NEWPKT(t2[0], t2[1], z, points[2]);
      const int32_t arc = Records().putFig(kind, f1.pen, f1.lineType, points, 3);
      fillet = LISPUSH(0, arc);
      FIGLISBOGZERL(fillet);
    }
  }
  if (merge) {
    for (int32_t* part : {&one.parts[0], &one.parts[1], &l2a, &l2b}) REMLIS(*part, copy2);
    const Fig c2 = ReadFig(copy2);
    const int32_t far = Plan(r.p1, b3) > Plan(r.p1, b1) ? c2.Last() : c2.First();
    PKTREF(far);
    SetLineEnd(one.copy, k1, far);
    DELRECOBJ(copy2);
  } else {
    SetLineEnd(one.copy, k1, NewEndPoint(f1, t1));
    SetLineEnd(copy2, k2, NewEndPoint(f2, t2));
  }
  int32_t made = MakePolygons(r.element1, {&one.parts[0], &one.parts[1]}, 0);
  made = MakePolygons(r.element2, {&l2a, &l2b}, made);
  made = MakePolygons(r.element1, {&fillet}, made);
  REVLIS(made);
  int32_t old = LISPUSH(0, r.element1);
  if (r.element2 != r.element1) LISAPPEND(old, r.element2);
  UNDOANF();
  ReplaceElements(old, made);
  UNDOENDE();
  status = 0;
}

void TrimDispatch(int32_t& status) {
  const TrimPickRecord& r = g_picks;
  const int32_t t1 = TypeOf(r.element1), t2 = TypeOf(r.element2);
  if (t1 == type_code::kPolygon)
    POLYVERS(status);
  else if (t1 == type_code::kWall && r.element2 == r.element1)
    status = kTrimSilent;
  else if (t1 == type_code::kWall)
    WANDVERS(status);
  else status = kTrimInvalid;
  (void)t2;
}

void VERSLINE(const double* p1, const int32_t& figure1, const int32_t& element1, const int32_t& chain1,
              const double* p2, const int32_t& figure2, const int32_t& element2, const int32_t& chain2,
              int32_t& status) {
  SetPicks(p1, figure1, element1, chain1, p2, figure2, element2, 0);
  (void)chain2;
  status = kTrimSilent;
  if (figure1 <= 0 || figure2 <= 0 || element1 <= 0) return;
  if (figure2 == figure1) return;
  // A wall is trimmed along its straight or curved faces alike.
  if (!IsLine(figure1) && TypeOf(element1) != type_code::kWall) {
    status = kTrimInvalid;
  } else {
    status = kTrimNoIntersection;
    TrimDispatch(status);
  }
  ShowResult(status);
}

void ECKELINE(const double* p1, const int32_t& figure1, const int32_t& element1, const int32_t& chain1,
              const double* p2, const int32_t& figure2, const int32_t& element2, const int32_t& chain2,
              int32_t& status) {
  SetPicks(p1, figure1, element1, chain1, p2, figure2, element2, chain2);
  status = kTrimSilent;
  if (figure1 <= 0 || figure2 <= 0 || element1 <= 0 || element2 <= 0 || figure2 == figure1) return;
  if (!IsLine(figure1) || !IsLine(figure2)) {
    status = kTrimInvalid;
    ShowResult(status);
    return;
  }
  status = kTrimNoIntersection;
  const int32_t t1 = TypeOf(element1), t2 = TypeOf(element2);
  if (t1 == type_code::kPolygon && t2 == type_code::kPolygon)
    POLYECKE(status);
  else if ((t1 == type_code::kPolygon && t2 == type_code::kWall) ||
           (t1 == type_code::kWall && t2 == type_code::kPolygon))
    POLYWANDECKE(status);
  else if (t1 == type_code::kWall && t2 == type_code::kWall)
    WANDECKE(status);
  else if (t1 == kWall10 || t2 == kWall10)
    status = t1 == type_code::kWall || t2 == type_code::kWall ? kTrimNoIntersection : kTrimInvalid;
  ShowResult(status);
}

namespace {

// Calls visit(figure, element) for every straight edge of the active
// polygons and of the active walls' long edges, walls of wall runs included.
template <class Visit>
void ForEachTrimEdge(Visit visit) {
  auto element = [&](int32_t obj) {
    if (OBJAKTIV(obj) == 0) return;
    const ObjEntry e = ReadObj(obj);
    if (e.cls != 2) return;
    std::vector<int32_t> lists;
    if (e.type == type_code::kPolygon) {
      lists.push_back(GETATT(obj, att::kMainList));
    } else if (e.type == type_code::kWall) {
      WallFields f;
      Records().getWall(e.rec, f);
      for (int k : {0, 1, 4, 5}) lists.push_back(f.edges[k]);
    }
    for (int32_t list : lists) {
      int32_t cursor = list, figure = 0;
      while (LISNEXT(cursor, figure))
        if (IsLine(figure)) visit(figure, obj);
    }
  };
  int32_t cursor = GETOBJLIS(), obj = 0;
  while (LISNEXT(cursor, obj)) {
    const ObjEntry e = ReadObj(obj);
    if (e.cls == 3 && e.type == 3) {
      if (OBJAKTIV(obj) == 0) continue;
      int32_t members = GETATT(obj, 17), wall = 0;
      while (LISNEXT(members, wall)) element(wall);
    } else {
      element(obj);
    }
  }
}

}  // namespace

std::vector<TrimCrossing> TrimCrossings(double x1, double y1, double x2, double y2) {
  std::vector<TrimCrossing> out;
  const double p1[2] = {x1, y1}, p2[2] = {x2, y2};
  ForEachTrimEdge([&](int32_t figure, int32_t element) {
    const Fig f = ReadFig(figure);
    double a[3], b[3], r[2] = {0.0, 0.0};
    GETPKT(f.First(), a[0], a[1], a[2]);
    GETPKT(f.Last(), b[0], b[1], b[2]);
    int32_t status = 0;
    SCHNSTRSTR(a, b, p1, p2, r, status);
    if (status == 1) out.push_back({r[0], r[1], figure, element});
  });
  return out;
}

void TrimEdgeAt(double x, double y, int32_t& figure, int32_t& element) {
  figure = element = 0;
  ForEachTrimEdge([&](int32_t f, int32_t e) {
    if (figure > 0) return;
    const Fig fig = ReadFig(f);
    double a[3], b[3];
    GETPKT(fig.First(), a[0], a[1], a[2]);
    GETPKT(fig.Last(), b[0], b[1], b[2]);
    const double p[2] = {x, y};
    if (ABSTLIN2D(x, y, a[0], a[1], b[0], b[1]) <= Tolerance() && InBox(a, b, p)) {
      figure = f;
      element = e;
    }
  });
}
