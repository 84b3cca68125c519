#include "kernel/cut_walls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/area_outline.h"
#include "kernel/attributes.h"
#include "kernel/cut_bodies.h"
#include "kernel/cut_geometry.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
#include "kernel/material_record.h"
#include "kernel/module_body.h"
#include "kernel/object_table.h"
#include "kernel/plane_geometry.h"
#include "kernel/points.h"
#include "kernel/startup.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/kernel_lists.h"

using facework::Fig;
using facework::ReadFig;

std::vector<Fig> WallEdgeList(int32_t list, bool reversed) {
  std::vector<Fig> edges;
  int32_t cursor = list, figure = 0;
  while (LISNEXT(cursor, figure)) {
    Fig e = ReadFig(figure);
    if (e.count < 2) continue;
    if (reversed) {
      std::reverse(e.p, e.p + e.count);
      if (e.sub == 3 || e.sub == 4) e.sub = 7 - e.sub;
    }
    edges.push_back(e);
  }
  if (reversed) std::reverse(edges.begin(), edges.end());
  return edges;
}

namespace {

using Edge = Fig;

void Coordinates(int32_t n, double& x, double& y, double& z) { GETPKT(n, x, y, z); }

int32_t SideOfPoint(double x, double y) {
  const double d = CutSideValue(x, y);
  if (d > CALLG.tolerance) return 1;
  if (d < -CALLG.tolerance) return -1;
  return 0;
}

// What a cut leaves of one edge list on each side: the pieces, whether they
// form one run, whether the line crossed the list.
struct Pieces {
  std::vector<Edge> side[2];  // [0] side -1, [1] side +1
  bool broken[2] = {false, false};
  bool crossed = false;
};

// An arc edge (an arc about its centre, or a four-point arc) split where
// the cut segment crosses it: two arcs of the same circle and sense sharing
// the new point; a four-point arc's pieces get their middle points anew.
// False when the segment does not cross the arc itself.
bool SplitArc(const Edge& e, std::vector<int32_t>& newPoints, Edge& first, Edge& second) {
  const bool fourPoint = e.sub == 10 && e.count == 4;
  if (!fourPoint && !((e.sub == 3 || e.sub == 4) && e.count == 3)) return false;
  double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0, cx = 0, cy = 0, cz = 0;
  Coordinates(e.p[0], ax, ay, az);
  Coordinates(e.p[e.count - 1], bx, by, bz);
  bool ccw = e.sub == 3;
  if (fourPoint) {
    double mx = 0, my = 0, mz = 0;
    Coordinates(e.p[1], mx, my, mz);
    const double d = 2.0 * (ax * (my - by) + mx * (by - ay) + bx * (ay - my));
    if (std::abs(d) < 1e-12) return false;
    const double a2 = ax * ax + ay * ay, m2 = mx * mx + my * my, b2 = bx * bx + by * by;
    cx = (a2 * (my - by) + m2 * (by - ay) + b2 * (ay - my)) / d;
    cy = (a2 * (bx - mx) + m2 * (ax - bx) + b2 * (mx - ax)) / d;
    // Counter-clockwise when the middle point lies right of the chord.
    ccw = (mx - ax) * (by - ay) - (my - ay) * (bx - ax) > 0.0;
  } else {
    Coordinates(e.p[1], cx, cy, cz);
  }
  const double r = std::hypot(ax - cx, ay - cy);
  if (!(r > 0.0)) return false;
  constexpr double kTwoPi = 6.283185307179586;
  const double a0 = std::atan2(ay - cy, ax - cx);
  const auto along = [&](double angle) {  // from the start in the arc's sense
    const double d = ccw ? angle - a0 : a0 - angle;
    return std::fmod(std::fmod(d, kTwoPi) + kTwoPi, kTwoPi);
  };
  const double span = along(std::atan2(by - cy, bx - cx));
  // The cut segment p + t (q - p) on the circle.
  const CutWork& w = CutTable();
  const double px = w.slx[0], py = w.sly[0], dx = w.slx[1] - px, dy = w.sly[1] - py;
  const double qa = dx * dx + dy * dy;
  if (!(qa > 0.0)) return false;
  const double qb = 2.0 * (dx * (px - cx) + dy * (py - cy));
  const double qc = (px - cx) * (px - cx) + (py - cy) * (py - cy) - r * r;
  const double disc = qb * qb - 4.0 * qa * qc;
  if (disc < 0.0) return false;
  for (const double sign : {-1.0, 1.0}) {
    const double t = (-qb + sign * std::sqrt(disc)) / (2.0 * qa);
    if (t < -1e-9 || t > 1.0 + 1e-9) continue;
    const double x = px + t * dx, y = py + t * dy;
    const double at = along(std::atan2(y - cy, x - cx));
    const double tolerance = CALLG.tolerance / r;
    if (at <= tolerance || at >= span - tolerance) continue;  // at an end, or off the arc
    int32_t point = 0;
    NEWPKT(x, y, az, point);
    newPoints.push_back(point);
    if (!fourPoint) {
      first = Edge{e.sub, e.pen, e.lineType, 3, {e.p[0], e.p[1], point}};
      second = Edge{e.sub, e.pen, e.lineType, 3, {point, e.p[1], e.p[2]}};
      return true;
    }
    // The middle points at a third and two thirds of each piece.
    const double turn = ccw ? 1.0 : -1.0;
    auto onArc = [&](double offset) {
      int32_t n = 0;
      NEWPKT(cx + r * std::cos(a0 + turn * offset), cy + r * std::sin(a0 + turn * offset), az, n);
      newPoints.push_back(n);
      return n;
    };
    const int32_t f1 = onArc(at / 3.0), f2 = onArc(2.0 * at / 3.0);
    const int32_t s1 = onArc(at + (span - at) / 3.0), s2 = onArc(at + 2.0 * (span - at) / 3.0);
    first = Edge{10, e.pen, e.lineType, 4, {e.p[0], f1, f2, point}};
    second = Edge{10, e.pen, e.lineType, 4, {point, s1, s2, e.p[3]}};
    return true;
  }
  return false;
}

// Splits the edges of a list at the cut segment. A split line becomes two
// lines sharing the new cut point, a split arc two arcs of its circle.
Pieces SplitEdges(const std::vector<Edge>& edges, std::vector<int32_t>& newPoints) {
  Pieces out;
  int last[2] = {-2, -2};  // index of the edge that gave each side its latest piece
  const CutWork& w = CutTable();
  auto keep = [&](int s, const Edge& e, int index) {
    const int k = s > 0 ? 1 : 0;
    if (last[k] != -2 && last[k] != index - 1 && last[k] != index) out.broken[k] = true;
    last[k] = index;
    out.side[k].push_back(e);
  };
  for (size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const int index = static_cast<int>(i);
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    Coordinates(e.p[0], ax, ay, az);
    Coordinates(e.p[e.count - 1], bx, by, bz);
    const int sa = SideOfPoint(ax, ay), sb = SideOfPoint(bx, by);
    double x = 0, y = 0, z = 0;
    int32_t status = 1;
    SCHNSEGSEG(ax, ay, az, bx, by, bz, w.slx[0], w.sly[0], w.slx[1], w.sly[1], x, y, z, status);
    if (sa != 0 && sb != 0 && sa != sb) {
      Edge first, second;
      if (SplitArc(e, newPoints, first, second)) {
        out.crossed = true;
        keep(sa, first, index);
        keep(sb, second, index);
        continue;
      }
    }
    if (status == 0 && sa != 0 && sb != 0 && sa != sb) {
      out.crossed = true;
      int32_t point = 0;
      NEWPKT(x, y, z, point);
      newPoints.push_back(point);
      Edge first{1, e.pen, e.lineType, 2, {e.p[0], point}};
      Edge second{1, e.pen, e.lineType, 2, {point, e.p[e.count - 1]}};
      keep(sa, first, index);
      keep(sb, second, index);
      continue;
    }
    if (status == 0 && (sa == 0 || sb == 0)) out.crossed = true;
    // Whole: on the side of its ends (of its middle when both lie on the line).
    int s = sa != 0 ? sa : sb;
    if (s == 0) s = SideOfPoint((ax + bx) / 2.0, (ay + by) / 2.0) >= 0 ? 1 : -1;
    if (sa != 0 && sb != 0 && sa != sb) s = 0;  // crosses the infinite line only beyond the segment
    if (s == 0) {
      // The line through the cut passes the edge outside the segment: the
      // edge is not cut, but belongs to neither side alone.
      out.broken[0] = out.broken[1] = true;
      continue;
    }
    keep(s, e, index);
  }
  return out;
}

int32_t MakeFigure(const Edge& e, std::vector<int32_t>& made) {
  for (int32_t i = 0; i < e.count; ++i) PKTREF(e.p[i]);
  const int32_t figure = e.sub == 1 ? Records().putLine(e.pen, e.lineType, e.p)
                                    : Records().putFig(e.sub, e.pen, e.lineType, e.p, e.count);
  made.push_back(figure);
  return figure;
}

int32_t MakeList(const std::vector<Edge>& edges, std::vector<int32_t>& made) {
  int32_t list = 0;
  for (const Edge& e : edges) list = LISPUSH(list, MakeFigure(e, made));
  REVLIS(list);
  return list;
}

}  // namespace

namespace {

constexpr double kNormalTolerance = 1e-6;

// The plane of an area: its unit normal and its distance from the origin
// along it; false for an area without one.
bool AreaPlane(int32_t area, double n[3], double& d) {
  int32_t error = 0;
  FLNORMALF(area, 0, n[0], n[1], n[2], error);
  if (error != 0) return false;
  AreaFields a;
  Records().getArea(area, a);
  for (int32_t cursor = a.outline, figure = 0; LISNEXT(cursor, figure) != 0;) {
    int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
    if (figure <= 0 || Records().getFig(figure, sub, pen, lineType, p, 5) < 1 || p[0] <= 0) continue;
    double x = 0, y = 0, z = 0;
    GETPKT(p[0], x, y, z);
    d = n[0] * x + n[1] * y + n[2] * z;
    return true;
  }
  return false;
}

}  // namespace

void KeepFaceMaterials(const WallFields& from, int32_t wall) {
  struct Source {
    double n[3], d;
    int32_t material;
  };
  std::vector<Source> sources;
  for (const int32_t list : from.faces)
    for (int32_t cursor = list, face = 0; LISNEXT(cursor, face) != 0;) {
      if (face <= 0) continue;
      AreaFields a;
      Records().getArea(face, a);
      Source s{};
      if (a.material > 0 && AreaPlane(face, s.n, s.d)) {
        s.material = a.material;
        sources.push_back(s);
      }
    }
  if (sources.empty() || wall <= 0) return;
  WallFields w;
  Records().getWall(ReadObj(wall).rec, w);
  for (const int32_t list : w.faces)
    for (int32_t cursor = list, face = 0; LISNEXT(cursor, face) != 0;) {
      double n[3] = {}, d = 0;
      if (face <= 0 || !AreaPlane(face, n, d)) continue;
      const auto same = std::find_if(sources.begin(), sources.end(), [&](const Source& s) {
        const double tolerance = CALLG.tolerance > 0.0 ? CALLG.tolerance : 1e-6;
        return std::fabs(s.n[0] - n[0]) <= kNormalTolerance && std::fabs(s.n[1] - n[1]) <= kNormalTolerance &&
               std::fabs(s.n[2] - n[2]) <= kNormalTolerance && std::fabs(s.d - d) <= tolerance;
      });
      if (same == sources.end()) continue;
      AreaFields a;
      Records().getArea(face, a);
      int32_t previous = a.material;
      DELFLMAT(previous);
      Records().updArea(face, a.type, a.outline, FlMatCopied(same->material));
    }
}

int32_t WallFromRunningLists(int32_t layer, int32_t material, const std::vector<Fig> running[8]) {
  // Heights entered below the bottom would make the wall conversion exchange
  // the bottom and the top; the lists are handed over exchanged already then.
  const bool exchanged = Services().GETPAR(12) > Services().GETPAR(13);
  std::vector<int32_t> made;
  int32_t lists[kWallLists] = {};
  for (int k = 0; k < 8; ++k) lists[exchanged ? (k + 4) % 8 : k] = MakeList(running[k], made);
  const int32_t segment = Records().putMasonry(layer, material, lists);
  // The wall takes over the figures with the holds of their making; a
  // segment that did not become a wall gives them back.
  const int32_t wall = segment > 0 ? Records().masonryToWall(1, segment) : 0;
  if (segment <= 0)
    for (int32_t figure : made) DELRECOBJ(figure);
  return wall;
}

int32_t CutSideOfElement(int32_t element) {
  int32_t lists[9] = {};
  GETFGLISA(element, lists, 9);
  bool plus = false, minus = false;
  for (int32_t list : lists) {
    int32_t cursor = list, figure = 0;
    while (LISNEXT(cursor, figure)) {
      int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
      const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
      const bool arc = sub == 3 || sub == 4 || sub == 5;
      for (int32_t i = 0; i < n; ++i) {
        if (p[i] <= 0 || (arc && i == 1)) continue;  // an arc's centre is not on it
        double x = 0, y = 0, z = 0;
        GETPKT(p[i], x, y, z);
        const int32_t s = SideOfPoint(x, y);
        plus = plus || s > 0;
        minus = minus || s < 0;
      }
    }
  }
  if (plus == minus) return 0;
  return plus ? 1 : -1;
}

namespace {

constexpr int32_t kMsgWallBecomesSolid = 78;
constexpr int32_t kSolidClass = 2, kSolidType = 1;  // "Warnung LC001: ... Umwandlung in "Voll-Element"."

// The wall cut as a solid: a solid over the wall's faces (from the last
// list to the first) stands in for it while the body cut makes one solid per
// piece; it is deleted again without its faces, which stay the wall's.
void CutWallAsSolid(const WallFields& f, int32_t oneSide, int32_t& listA, int32_t& listB, int32_t& error) {
  int32_t faces = 0;
  for (int k = kWallLists - 1; k >= 0; --k) {
    std::vector<int32_t> list;
    int32_t cursor = f.faces[k], face = 0;
    while (LISNEXT(cursor, face))
      if (face > 0) list.push_back(face);
    for (auto it = list.rbegin(); it != list.rend(); ++it) faces = LISPUSH(faces, *it);
  }
  REVLIS(faces);
  BodyFields body;
  body.layer = f.layer;
  body.material = f.material;
  body.faces = faces;
  body.figures = FLCHFIGLIS(faces);
  const int32_t record = Records().putBody(ElementKind::Voll, body);
  int32_t solid = 0;
  if (record > 0) NEWOBJ(solid, kSolidClass, kSolidType, 1, record);
  if (solid <= 0) {
    DELLIS(body.figures);
    DELLIS(faces);
    error = kCutErrorFigure;
    return;
  }
  SFIGLAD(solid, error);
  if (error == 0) {
    SFIGSCHN(1);
    if (CutTable().unsplittable) error = kCutErrorFigure;
    else SCHNTEILEN(solid, oneSide, listA, listB, error);
  }
  SCHNFREI();
  PUTATT12(solid, 0);
  PUTATT11(solid, 0);
  DELLIS(faces);
  DELLIS(body.figures);
  DELOBJ(solid);
}

}  // namespace

void SCHNWAND(const int32_t& wall, const int32_t& oneSide, int32_t& listA, int32_t& listB, int32_t& error) {
  error = 0;
  listA = listB = 0;
  const ObjEntry entry = ReadObj(wall);
  WallFields f;
  Records().getWall(entry.rec, f);
  // Bottom left, right, front, back, then the same at the top.
  std::vector<int32_t> newPoints;
  Pieces pieces[8];
  bool crossed = false;
  for (int k = 0; k < 8; ++k) {
    const bool reversed = k % 4 == 1 || k % 4 == 2;
    pieces[k] = SplitEdges(WallEdgeList(f.edges[k], reversed), newPoints);
    crossed = crossed || pieces[k].crossed;
  }
  auto releaseNewPoints = [&newPoints]() {
    for (int32_t p : newPoints) PKTLOES(p);
    newPoints.clear();
  };
  if (!crossed) {
    releaseNewPoints();
    return;
  }
  // A line that ends inside the wall leaves an outline open: nothing is cut.
  for (const Pieces& p : pieces)
    if (p.broken[0] || p.broken[1]) {
      releaseNewPoints();
      error = kCutErrorFigure;
      return;
    }
  // A wall stays a wall when its end edges lie wholly on one side and each
  // side holds pieces of all four long edges.
  bool valid = true;
  for (int k = 0; k < 8; ++k) {
    const bool end = k % 4 >= 2;
    if (end && pieces[k].crossed && !pieces[k].side[0].empty() && !pieces[k].side[1].empty()) valid = false;
  }
  for (int s = 0; s < 2 && valid; ++s) {
    const bool any = std::any_of(pieces, pieces + 8, [s](const Pieces& p) { return !p.side[s].empty(); });
    if (!any) continue;
    for (int k : {0, 1, 4, 5})
      if (pieces[k].side[s].empty()) valid = false;
  }
  if (!valid) {
    // What is left on a side is no longer wall-shaped: solids are made,
    // and the user is warned once they are (a cut the solid cannot take
    // either leaves the wall as it was, with the cut's own message).
    releaseNewPoints();
    CutWallAsSolid(f, oneSide, listA, listB, error);
    if (error == 0) Services().MELDUNG(kMsgWallBecomesSolid);
    return;
  }
  for (int s = 1; s >= 0; --s) {
    if (s == 0 && oneSide == 1) break;
    if (std::none_of(pieces, pieces + 8, [s](const Pieces& p) { return !p.side[s].empty(); })) continue;
    std::vector<Fig> running[8];
    for (int k = 0; k < 8; ++k) running[k] = pieces[k].side[s];
    const int32_t made_wall = WallFromRunningLists(f.layer, f.material, running);
    if (made_wall <= 0) {
      error = kCutErrorFigure;
      break;
    }
    KeepFaceMaterials(f, made_wall);
    int32_t& target = s == 1 ? listA : listB;
    target = LISPUSH(target, made_wall);
  }
  releaseNewPoints();
  if (error != 0) {
    for (int32_t* list : {&listA, &listB}) {
      int32_t obj = 0;
      while (*list > 0) {
        *list = LISPOP(*list, obj);
        LOESOBJ(obj);
      }
    }
  }
}
