#include "kernel/cut_walls.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/Punkt3D.h"
#include "kernel/KernelServices.h"
#include "kernel/cut_geometry.h"
#include "kernel/element_records.h"
#include "kernel/face_work.h"
#include "kernel/kernel_state.h"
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

// Splits the edges of a list at the cut segment. A split edge becomes two
// lines sharing the new cut point.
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

int32_t WallFromRunningLists(int32_t layer, int32_t material, const std::vector<Fig> running[8]) {
  // Heights entered below the bottom would make the wall conversion exchange
  // the bottom and the top; the lists are handed over exchanged already then.
  const bool exchanged = Services().GETPAR(12) > Services().GETPAR(13);
  std::vector<int32_t> made;
  int32_t lists[kWallLists] = {};
  for (int k = 0; k < 8; ++k) lists[exchanged ? (k + 4) % 8 : k] = MakeList(running[k], made);
  const int32_t segment = Records().putMasonry(layer, material, lists);
  const int32_t wall = segment > 0 ? Records().masonryToWall(1, segment) : 0;
  // The wall holds its figures now; the holds of their making are given back.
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
  // The end edges must lie wholly on one side, and every side's long edges
  // must stay in one piece.
  bool valid = true;
  for (int k = 0; k < 8; ++k) {
    const bool end = k % 4 >= 2;
    if (end && pieces[k].crossed && !pieces[k].side[0].empty() && !pieces[k].side[1].empty()) valid = false;
    if (pieces[k].broken[0] || pieces[k].broken[1]) valid = false;
  }
  for (int s = 0; s < 2 && valid; ++s) {
    const bool any = std::any_of(pieces, pieces + 8, [s](const Pieces& p) { return !p.side[s].empty(); });
    if (!any) continue;
    for (int k : {0, 1, 4, 5})
      if (pieces[k].side[s].empty()) valid = false;
  }
  if (!valid) {
    releaseNewPoints();
    error = kCutErrorFigure;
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
