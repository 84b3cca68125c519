// The cut geometry of the kernel on the model's figures and polygons:
// point containment and polygon cuts checked against Boost.Geometry, arcs
// against their circle, and the references the cut leaves behind.
#include "kernel/cut_geometry.h"

#include "tests/support/BoostPlanTypes.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "kernel/cut_walls.h"
#include "kernel/element_list.h"
#include "kernel/list_walkers.h"
#include "kernel/points.h"
#include "model/AFigur.h"
#include "model/FigureKernel.h"
#include "model/ModelObjectEnv.h"

namespace {

class CutGeometryTest : public ModelObjectTest {
 protected:
  // A polygon element of lines through the points.
  int32_t Polyline(const std::vector<std::pair<double, double>>& pts) {
    int32_t figures = 0;
    int32_t previous = NewPoint(pts[0].first, pts[0].second, 0.0);
    const int32_t first = previous;
    for (size_t i = 1; i < pts.size(); ++i) {
      const bool closing = pts[i] == pts[0] && i + 1 == pts.size();
      const int32_t next = closing ? first : NewPoint(pts[i].first, pts[i].second, 0.0);
      if (closing) PKTREF(first);
      int32_t line = 0;
      const int32_t ab[2] = {previous, next};
      if (i > 1) PKTREF(previous);
      PUTLIN(line, 1, 1, ab);
      LISAPPEND(figures, line);
      previous = next;
    }
    int32_t obj = 0;
    PUTPOLY(obj, 0, figures, 0, 0);
    ADDOBJ(obj);
    return obj;
  }
  static void SetLine(double x1, double y1, double x2, double y2) {
    CutWork& w = CutTable();
    w.slx[0] = x1;
    w.sly[0] = y1;
    w.slx[1] = x2;
    w.sly[1] = y2;
    w.nsl = 2;
  }
  // Splits the polygon at the line: its new polygons.
  static std::vector<int32_t> Split(int32_t polygon) {
    int32_t error = 1;
    SFIGLAD(polygon, error);
    EXPECT_EQ(error, 0);
    SFIGSCHN(1);
    int32_t result = 0;
    POLYSCHN(polygon, 0, result);
    SCHNFREI();
    std::vector<int32_t> made = ListValues(result);
    DELLIS(result);
    return made;
  }
  // Plan length of a figure: chord of a line, arc length of an arc.
  static double FigureLength(int32_t figure) {
    int32_t sub = 0, pen = 0, lineType = 0, p[5] = {};
    const int32_t n = std::min(Records().getFig(figure, sub, pen, lineType, p, 5), 5);
    double x[5] = {}, y[5] = {}, z = 0;
    for (int32_t i = 0; i < n; ++i) GETPKT(p[i], x[i], y[i], z);
    if (sub != 3 && sub != 4) return std::hypot(x[n - 1] - x[0], y[n - 1] - y[0]);
    const double r = std::hypot(x[0] - x[1], y[0] - y[1]);
    double sweep = std::atan2(y[2] - y[1], x[2] - x[1]) - std::atan2(y[0] - y[1], x[0] - x[1]);
    if (sub == 4) sweep = -sweep;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    return r * sweep;
  }
  static double Length(int32_t polygon) {
    double sum = 0;
    for (int32_t f : ListValues(GETATT11(polygon))) {
      const double l = FigureLength(f);
      EXPECT_GT(l, 1e-6) << "a piece of zero length";
      sum += l;
    }
    return sum;
  }
};

// The part of the plane on the right of the directed line from a to b
// (side +1), clipped to a large box.
BPolygon RightHalf(BPoint a, BPoint b) {
  const double dx = b.x() - a.x(), dy = b.y() - a.y(), len = std::hypot(dx, dy);
  const double ux = dx / len * 1000, uy = dy / len * 1000, nx = dy / len * 1000, ny = -dx / len * 1000;
  BPolygon half;
  bg::append(half.outer(), BPoint(a.x() - ux, a.y() - uy));
  bg::append(half.outer(), BPoint(a.x() + ux, a.y() + uy));
  bg::append(half.outer(), BPoint(a.x() + ux + nx, a.y() + uy + ny));
  bg::append(half.outer(), BPoint(a.x() - ux + nx, a.y() - uy + ny));
  bg::append(half.outer(), BPoint(a.x() - ux, a.y() - uy));
  bg::correct(half);
  return half;
}

TEST_F(CutGeometryTest, PointInPolygonAgreesWithBoostGeometry) {
  const std::vector<std::vector<std::pair<double, double>>> shapes = {
      {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
      {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 0}},                // an L
      {{0, 0}, {2, -1}, {4, 0}, {3, 2}, {2, 0.5}, {1, 2}, {0, 0}},             // notched, oblique edges
  };
  for (const auto& shape : shapes) {
    std::vector<double> xs, ys;
    BPolygon poly;
    for (const auto& [x, y] : shape) {
      xs.push_back(x);
      ys.push_back(y);
      bg::append(poly.outer(), BPoint(x, y));
    }
    bg::correct(poly);
    for (double x = -0.5; x <= 4.5; x += 0.25)
      for (double y = -1.5; y <= 3.5; y += 0.25) {
        const BPoint p(x, y);
        const int32_t expected = bg::within(p, poly) ? 2 : bg::covered_by(p, poly) ? 1 : 0;
        EXPECT_EQ(PKTINPOLY(x, y, xs.data(), ys.data(), static_cast<int32_t>(xs.size())), expected)
            << "(" << x << ", " << y << ") in shape of " << shape.size() << " vertices";
      }
  }
}

TEST_F(CutGeometryTest, PolylineSplitsAgreeWithBoostGeometry) {
  struct Case {
    std::vector<std::pair<double, double>> polyline;
    double x1, y1, x2, y2;
  };
  const std::vector<Case> cases = {
      {{{0, 0}, {4, 0}, {4, 4}, {8, 4}}, 2, 6, 6, -2},           // crossed once in the middle segment
      {{{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 2, -1, 2, 5},   // a closed square across two edges
      {{{0, 0}, {2, 2}, {4, 0}, {6, 2}, {8, 0}}, -1, 1, 9, 1},   // a zigzag crossed four times
      {{{0, 0}, {2, 2}, {4, 0}}, -1, 2, 5, 2},                   // touching a vertex only
  };
  for (const Case& c : cases) {
    const int32_t polygon = Polyline(c.polyline);
    SetLine(c.x1, c.y1, c.x2, c.y2);
    const std::vector<int32_t> made = Split(polygon);
    BLine line;
    for (const auto& [x, y] : c.polyline) bg::append(line, BPoint(x, y));
    const BPolygon right = RightHalf(BPoint(c.x1, c.y1), BPoint(c.x2, c.y2));
    BLines plus, minus;
    bg::intersection(line, right, plus);
    bg::difference(line, right, minus);
    double ours[2] = {0, 0};
    for (int32_t obj : made) {
      const int32_t side = CutSideOfElement(obj);
      EXPECT_NE(side, 0) << "a piece on both sides";
      ours[side > 0 ? 1 : 0] += Length(obj);
    }
    if (made.empty()) {
      EXPECT_TRUE(bg::length(plus) < 1e-9 || bg::length(minus) < 1e-9) << "crossed but not split";
      continue;
    }
    EXPECT_NEAR(ours[0] + ours[1], bg::length(line), 1e-9);
    EXPECT_NEAR(ours[1], bg::length(plus), 1e-9) << "case at " << c.x1 << ", " << c.y1;
    EXPECT_NEAR(ours[0], bg::length(minus), 1e-9) << "case at " << c.x1 << ", " << c.y1;
  }
}

TEST_F(CutGeometryTest, AFigureAlongTheLineStaysWithItsChain) {
  // The second line lies on the cut line: it is not split and goes with the
  // chain it continues.
  const int32_t polygon = Polyline({{0, 0}, {4, 0}, {4, 4}});
  SetLine(4, -2, 4, 6);
  const std::vector<int32_t> made = Split(polygon);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(Length(made[0]), 8.0, 1e-12);
  EXPECT_EQ(ListValues(GETATT11(made[0])).size(), 2u);
}

TEST_F(CutGeometryTest, ArcsAreSplitOnTheirCircleAndArcsCrossedTwiceAreRefused) {
  // A half disc: the arc from (4, 0) about (0, 0) to (-4, 0), closed by its diameter.
  const int32_t a = NewPoint(4, 0, 0), m = NewPoint(0, 0, 0), b = NewPoint(-4, 0, 0);
  const int32_t arcPts[3] = {a, m, b};
  int32_t arc = 0;
  PKTREF(a);
  PKTREF(b);
  PUTFIG(3, 1, 1, arcPts, 0, arc);
  int32_t diameter = 0;
  const int32_t ba[2] = {b, a};
  PUTLIN(diameter, 1, 1, ba);
  int32_t figures = 0;
  LISAPPEND(figures, arc);
  LISAPPEND(figures, diameter);
  int32_t polygon = 0;
  PUTPOLY(polygon, 0, figures, 0, 0);
  ADDOBJ(polygon);

  // A vertical line through x = 2 meets the arc once and the diameter once.
  SetLine(2, -1, 2, 5);
  const std::vector<int32_t> made = Split(polygon);
  double total = 0;
  for (int32_t obj : made) total += Length(obj);
  EXPECT_NEAR(total, 4 * std::numbers::pi + 8, 1e-9);
  // The arc's piece right of x = 2 ends at (2, sqrt(12)), on the circle.
  double rightArc = 0;
  for (int32_t obj : made)
    if (CutSideOfElement(obj) > 0)  // east of the upward line
      for (int32_t f : ListValues(GETATT11(obj)))
        if (GETTYP(f) == 3) rightArc += FigureLength(f);
  EXPECT_NEAR(rightArc, 4 * std::acos(0.5), 1e-9);

  // A horizontal line at y = 2 crosses the arc twice: not split.
  SetLine(-5, 2, 5, 2);
  int32_t error = 1;
  SFIGLAD(polygon, error);
  SFIGSCHN(1);
  EXPECT_TRUE(CutTable().unsplittable);
  SCHNFREI();
}

TEST_F(CutGeometryTest, SplitRecordsShareTheCutPointAndReleaseTheirParts) {
  const int32_t polygon = Polyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
  SetLine(2, -1, 2, 5);
  int32_t error = 1;
  SFIGLAD(polygon, error);
  ASSERT_EQ(error, 0);
  SFIGSCHN(1);
  const CutWork& w = CutTable();
  ASSERT_EQ(w.splits.size(), 2u);
  for (const CutSplit& s : w.splits) {
    EXPECT_GT(s.part1, 0);
    EXPECT_GT(s.part2, 0);
    double x = 0, y = 0, z = 0;
    GETPKT(s.point, x, y, z);
    EXPECT_NEAR(x, 2.0, 1e-12);
  }
  SCHNFREI();
  // The polygon is untouched: four figures, the corners still shared.
  EXPECT_EQ(ListValues(GETATT11(polygon)).size(), 4u);

  // Through a vertex: both figures meeting there are met at their end, no new point.
  SetLine(-1, -1, 5, 5);
  SFIGLAD(polygon, error);
  SFIGSCHN(1);
  ASSERT_EQ(w.splits.size(), 4u);  // each diagonal corner is met by two figures
  for (const CutSplit& s : w.splits) EXPECT_TRUE((s.part1 > 0) != (s.part2 > 0));
  SCHNFREI();
}

}  // namespace
