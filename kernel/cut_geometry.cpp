#include "kernel/cut_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geom/Punkt3D.h"
#include "kernel/element_kinds.h"
#include "kernel/attributes.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/geometry.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "store/IdxMem.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using facework::Fig;
using facework::ReadFig;
using facework::ViewAt;
using facework::Xyz;

namespace {

constexpr int32_t kArcLeft = 3;
constexpr int32_t kArcRight = 4;
constexpr double kReuseDistance = 1e-9;

double Tol() { return CALLG.tolerance; }

int32_t SideOf(double x, double y) { return CutSideValue(x, y) > 0.0 ? 1 : -1; }

// A new line from a to b in the figure's style; a and b each gain a reference.
int32_t NewLine(const Fig& style, int32_t a, int32_t b) { return NewLineOn(style.pen, style.lineType, a, b); }

// A new arc of the figure's kind and style about its centre from a to b.
int32_t NewArc(const Fig& style, int32_t a, int32_t b) {
  const int32_t pts[3] = {a, style.p[1], b};
  for (int32_t n : pts) PKTREF(n);
  return Records().putFig(style.sub, style.pen, style.lineType, pts, 3);
}

// The cut point at (x, y, z): in mode 1 a cut point of an earlier split
// closer than 1e-9 is taken again (one reference more).
int32_t CutPoint(int32_t mode, double x, double y, double z) {
  CutWork& w = CutTable();
  if (mode == 1)
    for (const CutSplit& s : w.splits) {
      const Xyz q = ViewAt(s.point);
      if (ABST3D(q.x, q.y, q.z, x, y, z) < kReuseDistance) {
        PKTREF(s.point);
        return s.point;
      }
    }
  int32_t n = 0;
  NEWPKT(x, y, z, n);
  return n;
}

double Sweep(double from, double to, bool counterClockwise) {
  double d = counterClockwise ? to - from : from - to;
  while (d < 0.0) d += 2.0 * std::numbers::pi;
  while (d >= 2.0 * std::numbers::pi) d -= 2.0 * std::numbers::pi;
  return d;
}

// An arc split at the places where the cut line crosses its inside; false
// when the line met it in no way that needs a record (the parts stay 0).
bool SplitArc(int32_t mode, int32_t figure, const Fig& f, int32_t& part1, int32_t& part2, int32_t& point) {
  CutWork& w = CutTable();
  const Xyz a = ViewAt(f.p[0]), m = ViewAt(f.p[1]), b = ViewAt(f.p[2]);
  const double r = ABST2D(a.x, a.y, m.x, m.y);
  const bool ccw = f.sub == kArcLeft;
  const double a0 = std::atan2(a.y - m.y, a.x - m.x);
  double total = Sweep(a0, std::atan2(b.y - m.y, b.x - m.x), ccw);
  if (total <= 0.0) total = 2.0 * std::numbers::pi;
  const double dx = w.slx[1] - w.slx[0], dy = w.sly[1] - w.sly[0];
  const double fx = w.slx[0] - m.x, fy = w.sly[0] - m.y;
  const double qa = dx * dx + dy * dy, qb = 2.0 * (fx * dx + fy * dy), qc = fx * fx + fy * fy - r * r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (!(qa > 0.0) || disc < 0.0) return false;
  const double len = std::sqrt(qa);
  const double tolT = Tol() / len;
  std::vector<double> inner;  // sweeps of the crossings inside the arc
  bool touchesEnd = false;
  const double root = std::sqrt(disc);
  for (const double t : {(-qb - root) / (2.0 * qa), (-qb + root) / (2.0 * qa)}) {
    if (mode == 1 && (t < -tolT || t > 1.0 + tolT)) continue;
    const double x = w.slx[0] + t * dx, y = w.sly[0] + t * dy;
    const double s = Sweep(a0, std::atan2(y - m.y, x - m.x), ccw);
    const double arcTol = Tol() / std::max(r, Tol());
    if (s < arcTol || s > total - arcTol) {
      touchesEnd = true;
    } else if (std::none_of(inner.begin(), inner.end(), [&](double o) { return std::abs(o - s) < arcTol; })) {
      inner.push_back(s);
    }
  }
  auto midSide = [&](double from, double to) {
    const double mid = a0 + (ccw ? 1.0 : -1.0) * (from + to) / 2.0;
    return SideOf(m.x + r * std::cos(mid), m.y + r * std::sin(mid));
  };
  if (inner.size() > 1) {
    w.unsplittable = true;
    return false;
  }
  if (inner.empty()) {
    if (!touchesEnd) return false;
    // Met at an end only: the whole arc on the side of its middle.
    REFOBJ(figure);
    const bool atStart = SideOf(a.x, a.y) != midSide(0.0, total) || std::abs(CutSideValue(a.x, a.y)) <= Tol();
    point = atStart ? f.p[0] : f.p[2];
    (midSide(0.0, total) > 0 ? part2 : part1) = figure;
    return true;
  }
  const double s = inner.front();
  const double ang = a0 + (ccw ? s : -s);
  const double z = a.z + (b.z - a.z) * s / total;
  point = CutPoint(mode, m.x + r * std::cos(ang), m.y + r * std::sin(ang), z);
  const int32_t first = NewArc(f, f.p[0], point);
  const int32_t second = NewArc(f, point, f.p[2]);
  PKTLOES(point);  // the arcs hold it now
  if (midSide(0.0, s) > 0) {
    part2 = first;
    part1 = second;
  } else {
    part1 = first;
    part2 = second;
  }
  return true;
}

}  // namespace

CutWork& CutTable() {
  static CutWork table;
  return table;
}

void SCHNLINLAD(const int32_t& line) {
  CutWork& w = CutTable();
  const Fig f = ReadFig(line);
  const Xyz first = ViewAt(f.First()), last = ViewAt(f.Last());
  w.slx[0] = last.x;
  w.sly[0] = last.y;
  w.slx[1] = first.x;
  w.sly[1] = first.y;
  w.nsl = 2;
}

double CutSideValue(double x, double y) {
  const CutWork& w = CutTable();
  return ABSTLIN2D(x, y, w.slx[0], w.sly[0], w.slx[1], w.sly[1]);
}

void CutLineReverse() {
  CutWork& w = CutTable();
  std::swap(w.slx[0], w.slx[1]);
  std::swap(w.sly[0], w.sly[1]);
}

void SFIGLAD(const int32_t& element, int32_t& error) {
  CutWork& w = CutTable();
  w.sfig.clear();
  w.newFigures.clear();
  w.unsplittable = false;
  error = kCutErrorTooMany;
  const ObjEntry e = ReadObj(element);
  if (e.cls == 6) {
    error = 1;
    return;
  }
  int32_t cursor = e.cls == 1 ? 0 : GETATT11(element), figure = 0;
  if (e.cls == 1) {
    // A single figure is its own outline.
    w.sfig.push_back(element);
    error = 0;
    return;
  }
  if (cursor <= 0) return;
  while (LISNEXT(cursor, figure)) {
    if (static_cast<int32_t>(w.sfig.size()) >= kMaxCutFigures) return;
    w.sfig.push_back(figure);
  }
  error = 0;
}

void SFIGSCHN(const int32_t& mode) {
  CutWork& w = CutTable();
  w.splits.clear();
  w.newFigures.clear();
  const size_t n = w.sfig.size();
  w.steil1.assign(n, 0);
  w.steil2.assign(n, 0);
  w.spkt1.assign(n, 0);
  w.spkt2.assign(n, 0);
  w.sfigAt.clear();
  w.sfigAt.reserve(n);
  for (size_t i = 0; i < n; ++i) w.sfigAt.emplace(w.sfig[i], static_cast<int32_t>(i));
  for (size_t i = 0; i < n; ++i) {
    int32_t q = 0, r = 0, c = 0;
    FIGSCHN(mode, w.sfig[i], w.slx[0], w.sly[0], w.slx[1], w.sly[1], q, r, c);
    if (r > 0) {
      w.steil2[i] = r;
      w.spkt2[i] = c;
    }
    if (q > 0) {
      w.steil1[i] = q;
      w.spkt1[i] = c;
    }
  }
}

void FIGSCHN(const int32_t& mode, const int32_t& figure, const double& x1, const double& y1, const double& x2,
             const double& y2, int32_t& part1, int32_t& part2, int32_t& point) {
  part1 = part2 = point = 0;
  const Fig f = ReadFig(figure);
  if (f.count < 2) return;
  CutWork& w = CutTable();
  if ((f.sub == kArcLeft || f.sub == kArcRight) && f.count >= 3) {
    if (SplitArc(mode, figure, f, part1, part2, point)) w.splits.push_back({point, part1, part2});
    return;
  }
  const Xyz a = ViewAt(f.First()), b = ViewAt(f.Last());
  double x = 0.0, y = 0.0, z = 0.0;
  int32_t status = 1;
  if (mode == 1) SCHNSEGSEG(a.x, a.y, a.z, b.x, b.y, b.z, x1, y1, x2, y2, x, y, z, status);
  else SCHNSEGLIN(a.x, a.y, a.z, b.x, b.y, b.z, x1, y1, x2, y2, x, y, z, status);
  if (status != 0) return;
  if (XYGLEICH(x, y, a.x, a.y) != 0 || XYGLEICH(x, y, b.x, b.y) != 0) {
    const bool atStart = XYGLEICH(x, y, a.x, a.y) != 0;
    const Xyz& other = atStart ? b : a;
    REFOBJ(figure);
    point = atStart ? f.First() : f.Last();
    (SideOf(other.x, other.y) > 0 ? part2 : part1) = figure;
  } else {
    point = CutPoint(mode, x, y, z);
    const Fig style = f.sub == type_code::kLine ? f : Fig{type_code::kLine, f.pen, f.lineType, 2, {}};
    const int32_t first = NewLine(style, f.First(), point);
    const int32_t second = NewLine(style, point, f.Last());
    PKTLOES(point);  // the lines hold it now
    if (SideOf(a.x, a.y) > 0) {
      part2 = first;
      part1 = second;
    } else {
      part1 = first;
      part2 = second;
    }
  }
  w.splits.push_back({point, part1, part2});
}

void SCHNFREI() {
  CutWork& w = CutTable();
  for (const CutSplit& s : w.splits) {
    if (s.part1 > 0) DELRECOBJ(s.part1);
    if (s.part2 > 0) DELRECOBJ(s.part2);
  }
  for (int32_t f : w.newFigures) DELRECOBJ(std::abs(f));
  w.splits.clear();
  w.newFigures.clear();
}

void SCHNSEGSEG(const double& xa, const double& ya, const double& za, const double& xb, const double& yb,
                const double& zb, const double& x1, const double& y1, const double& x2, const double& y2, double& x,
                double& y, double& z, int32_t& status) {
  status = 1;
  const int32_t s1 = PKTSEITE(x1, y1, xa, ya, xb, yb), s2 = PKTSEITE(x2, y2, xa, ya, xb, yb);
  if (s1 == s2 && s1 != 0) return;
  if (s1 == 0 && s2 == 0) {
    const double t = Tol();
    auto inBox = [t](double px, double py, double ax, double ay, double bx, double by) {
      return px >= std::min(ax, bx) - t && px <= std::max(ax, bx) + t && py >= std::min(ay, by) - t &&
             py <= std::max(ay, by) + t;
    };
    if ((inBox(x1, y1, xa, ya, xb, yb) && inBox(x2, y2, xa, ya, xb, yb)) ||
        (inBox(xa, ya, x1, y1, x2, y2) && inBox(xb, yb, x1, y1, x2, y2)))
      status = 2;
    return;
  }
  const int32_t t1 = PKTSEITE(xa, ya, x1, y1, x2, y2), t2 = PKTSEITE(xb, yb, x1, y1, x2, y2);
  if (t1 == t2) return;
  int32_t flag = 1;
  SCHNLINLIN3(xa, ya, za, xb, yb, zb, x1, y1, x2, y2, x, y, z, flag);
  status = flag == 0 ? 0 : 1;
}

void SCHNSEGLIN(const double& xa, const double& ya, const double& za, const double& xb, const double& yb,
                const double& zb, const double& x1, const double& y1, const double& x2, const double& y2, double& x,
                double& y, double& z, int32_t& status) {
  status = 1;
  const double da = ABSTLIN2D(xa, ya, x1, y1, x2, y2), db = ABSTLIN2D(xb, yb, x1, y1, x2, y2);
  const double t = Tol();
  if (std::abs(da) < t) {
    if (std::abs(db) < t) return;
    x = xa;
    y = ya;
    z = za;
    status = 0;
    return;
  }
  if (std::abs(db) < t) {
    x = xb;
    y = yb;
    z = zb;
    status = 0;
    return;
  }
  if ((da > 0.0) == (db > 0.0)) return;
  int32_t flag = 1;
  SCHNLINLIN3(xa, ya, za, xb, yb, zb, x1, y1, x2, y2, x, y, z, flag);
  status = flag == 0 ? 0 : 1;
}

void PKTSAMML(const int32_t& element, int32_t* points, const int32_t& capacity, int32_t& count) {
  count = 0;
  int32_t cursor = GETATT11(element), figure = 0;
  while (LISNEXT(cursor, figure)) {
    const Fig f = ReadFig(figure);
    for (int32_t i = 0; i < f.count; ++i) {
      if (f.p[i] <= 0 || std::find(points, points + count, f.p[i]) != points + count) continue;
      if (count >= capacity) return;
      points[count++] = f.p[i];
    }
  }
}

void ELEMBOX(const int32_t& element, double& xmin, double& xmax, double& ymin, double& ymax, double& zmin,
             double& zmax) {
  xmin = ymin = zmin = 1e10;
  xmax = ymax = zmax = -1e10;
  int32_t lists[9] = {};
  GETFGLISA(element, lists, 9);
  for (int32_t list : lists) {
    int32_t cursor = list, figure = 0;
    while (LISNEXT(cursor, figure)) {
      const Fig f = ReadFig(figure);
      for (int32_t i = 0; i < f.count; ++i) {
        if (f.p[i] <= 0) continue;
        const Xyz p = ViewAt(f.p[i]);
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
        zmin = std::min(zmin, p.z);
        zmax = std::max(zmax, p.z);
      }
    }
  }
  const double t = Tol();
  xmin -= t;
  ymin -= t;
  zmin -= t;
  xmax += t;
  ymax += t;
  zmax += t;
}

int32_t PKTINPOLY(const double& x, const double& y, const double* xs, const double* ys, const int32_t& n) {
  if (n < 2) return 0;
  constexpr double kEq = 1e-6;
  auto eq = [](double a, double b) { return std::abs(a - b) <= kEq; };
  int32_t c1 = 0, c2 = 0;
  // A vertex itself lies on the boundary (the crossing count below cannot
  // tell a lowest or highest vertex from the outside).
  for (int32_t i = 0; i < n; ++i)
    if (eq(xs[i], x) && eq(ys[i], y)) return 1;
  for (int32_t i = 1; i < n; ++i) {
    const double xa = xs[i - 1], ya = ys[i - 1], xb = xs[i], yb = ys[i];
    if (eq(ya, y) && eq(yb, y)) {
      const double lo = std::min(xa, xb), hi = std::max(xa, xb);
      if (eq(x, lo) || eq(x, hi) || (lo < x && x < hi)) return 1;
    }
    const int ca = ya < y ? -1 : 1, cb = yb < y ? -1 : 1;
    if (ca == cb) continue;
    double xc = 0.0;
    if (xa == xb) xc = xa;
    else if (ca < cb) xc = xa + (y - ya) / (yb - ya) * (xb - xa);
    else xc = xb + (y - yb) / (ya - yb) * (xa - xb);
    if (eq(xc, x)) return 1;
    if (xc >= x) ++c1;
    if (xc > x + kEq) ++c2;
  }
  if (c2 % 2 == 1) return 2;
  return c1 % 2 == 1 ? 1 : 0;
}

// ---- polygons

namespace {

// A chain closed: turned into walking order and kept on its side's list.
void CloseChain(int32_t& chain, int32_t side, int32_t& sideMinus, int32_t& sidePlus, int32_t mode, int32_t& all) {
  if (chain <= 0) return;
  REVLIS(chain);
  (side < 0 ? sideMinus : sidePlus) = LISPUSH(side < 0 ? sideMinus : sidePlus, chain);
  if (mode == 0) all = LISPUSH(all, chain);
  chain = 0;
}

void FreeChains(int32_t& chains) {
  int32_t chain = 0;
  while (chains > 0) {
    chains = LISPOP(chains, chain);
    DELLIS(chain);
  }
}

void RefChains(int32_t chains) {
  int32_t cursor = chains, chain = 0;
  while (LISNEXT(cursor, chain)) {
    int32_t inner = chain, figure = 0;
    while (LISNEXT(inner, figure)) REFOBJ(figure);
  }
}

}  // namespace

void KETTENLAUF(const int32_t& mode, int32_t& sideMinus, int32_t& sidePlus, int32_t& all) {
  CutWork& w = CutTable();
  sideMinus = sidePlus = all = 0;
  int32_t state = 0, chain = 0;
  for (size_t i = 0; i < w.sfig.size(); ++i) {
    const int32_t p1 = w.steil1[i], p2 = w.steil2[i], c1 = w.spkt1[i], c2 = w.spkt2[i];
    if (state == 0) {
      if (p1 > 0 && ReadFig(p1).Last() == c1) {
        state = -1;
      } else if (p2 > 0 && ReadFig(p2).Last() == c2) {
        state = 1;
      } else {
        chain = LISPUSH(chain, w.sfig[i]);
        continue;
      }
    }
    // The figure crosses or reaches the other side here: the chain ends at
    // the line and a new one starts on the other side.
    const int32_t here = state < 0 ? p1 : p2, there = state < 0 ? p2 : p1;
    if (there > 0) {
      if (here > 0) chain = LISPUSH(chain, here);
      CloseChain(chain, state, sideMinus, sidePlus, mode, all);
      chain = LISPUSH(0, there);
      state = -state;
    } else {
      chain = LISPUSH(chain, here > 0 ? here : w.sfig[i]);
    }
  }
  CloseChain(chain, state < 0 ? -1 : 1, sideMinus, sidePlus, mode, all);
  if (mode < 0) FreeChains(sidePlus);
  if (mode > 0) FreeChains(sideMinus);
  if (mode == 0) {
    RefChains(all);
  } else {
    RefChains(sideMinus);
    RefChains(sidePlus);
  }
  REVLIS(sideMinus);
  REVLIS(sidePlus);
  REVLIS(all);
}

void SPLSUCH(const int32_t& figure, const int32_t& point, int32_t& record, int32_t& side) {
  const CutWork& w = CutTable();
  record = side = 0;
  for (size_t k = 0; k < w.splits.size(); ++k) {
    const CutSplit& s = w.splits[k];
    if (s.point != point) continue;
    if (s.part2 == figure) {
      IDXMARK(figure);
      record = static_cast<int32_t>(k) + 1;
      side = 1;
      return;
    }
    if (s.part1 == figure) {
      IDXMARK(figure);
      record = static_cast<int32_t>(k) + 1;
      side = -1;
      return;
    }
  }
}

void NACHFIG(const int32_t& point, int32_t& figure) {
  const CutWork& w = CutTable();
  figure = 0;
  for (size_t i = 0; i < w.sfig.size(); ++i) {
    int32_t candidates[2] = {w.sfig[i], 0};
    if (w.steil1[i] > 0 || w.steil2[i] > 0) {
      candidates[0] = w.steil1[i];
      candidates[1] = w.steil2[i];
    }
    for (int32_t c : candidates) {
      if (c <= 0 || IDXISMARK(c) != 0) continue;
      const Fig f = ReadFig(c);
      if (f.First() == point || f.Last() == point) {
        IDXMARK(c);
        figure = c;
        return;
      }
    }
  }
}

void POLYKETTEN(const int32_t& mode, int32_t& sideMinus, int32_t& sidePlus) {
  CutWork& w = CutTable();
  sideMinus = sidePlus = 0;
  if (w.splits.empty()) return;
  bool consecutive = true;
  for (size_t i = 1; i < w.sfig.size() && consecutive; ++i)
    consecutive = ReadFig(w.sfig[i]).First() == ReadFig(w.sfig[i - 1]).Last();
  if (consecutive) {
    int32_t all = 0;
    KETTENLAUF(mode, sideMinus, sidePlus, all);
    DELLIS(all);
    return;
  }
  auto trace = [&](int32_t start, int32_t point) {
    IDXMARK(start);
    REFOBJ(start);
    int32_t chain = LISPUSH(0, start), g = start, current = point;
    for (;;) {
      const Fig f = ReadFig(g);
      current = f.First() == current ? f.Last() : f.First();
      int32_t record = 0, side = 0;
      SPLSUCH(g, current, record, side);
      if (record > 0) break;
      int32_t next = 0;
      NACHFIG(current, next);
      if (next <= 0) break;
      REFOBJ(next);
      chain = LISPUSH(chain, next);
      g = next;
    }
    REVLIS(chain);
    return chain;
  };
  if (mode <= 0)
    for (const CutSplit& s : w.splits)
      if (s.part1 > 0 && IDXISMARK(s.part1) == 0) sideMinus = LISPUSH(sideMinus, trace(s.part1, s.point));
  if (mode >= 0)
    for (const CutSplit& s : w.splits)
      if (s.part2 > 0 && IDXISMARK(s.part2) == 0) sidePlus = LISPUSH(sidePlus, trace(s.part2, s.point));
  REVLIS(sideMinus);
  REVLIS(sidePlus);
  for (size_t i = 0; i < w.sfig.size(); ++i) {
    IDXUNMARK(w.sfig[i]);
    if (w.steil1[i] > 0) IDXUNMARK(w.steil1[i]);
    if (w.steil2[i] > 0) IDXUNMARK(w.steil2[i]);
  }
}

int32_t CHAINCOPY(int32_t& chain) {
  int32_t copy = 0, cursor = chain, figure = 0;
  while (LISNEXT(cursor, figure)) copy = LISPUSH(copy, Records().duplicateFigure(figure));
  REVLIS(copy);
  while (chain > 0) {
    chain = LISPOP(chain, figure);
    DELRECOBJ(figure);
  }
  return copy;
}

void POLYSCHN(const int32_t& polygon, const int32_t& mode, int32_t& result) {
  result = 0;
  const int32_t layer = GETATT(polygon, 1), view = GETATT(polygon, 5);
  int32_t sideMinus = 0, sidePlus = 0;
  POLYKETTEN(mode, sideMinus, sidePlus);
  for (int32_t* side : {&sideMinus, &sidePlus}) {
    int32_t chain = 0;
    while (*side > 0) {
      *side = LISPOP(*side, chain);
      const int32_t copy = CHAINCOPY(chain);
      result = LISPUSH(result, Records().putPoly(layer, copy, view));
    }
  }
  REVLIS(result);
}
