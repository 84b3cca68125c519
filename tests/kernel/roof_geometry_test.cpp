// Skeleton points, predicates, roof planes, skeleton lines and the outline
// test of the roof-face solver.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"
#include "kernel/KernelTestEnv.h"

namespace {

class RoofGeometry : public ::testing::Test {
 protected:
  void SetUp() override { ResetKernelState(); }
  void TearDown() override { ResetKernelState(); }
};

TEST_F(RoofGeometry, PointsWithinToleranceAreOnePointAndListIsSorted) {
  RoofPoint* a = nullptr;
  RoofPoint* b = nullptr;
  RoofPoint* c = nullptr;
  EXPECT_EQ(FindOrAddRoofPoint(a, 1.0, 0.0, 0.0), 1);
  EXPECT_EQ(FindOrAddRoofPoint(b, 1.0 + 5e-7, 0.0, 0.0), 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(FindOrAddRoofPoint(c, 1.0 - 2e-6, 0.0, 0.0), 1);
  RoofPoint* d = nullptr;
  FindOrAddRoofPoint(d, 0.5, 3.0, 1.0);
  RoofPoint* e = nullptr;
  FindOrAddRoofPoint(e, 1.0, -1.0, 0.0);
  std::vector<double> xs;
  std::vector<int32_t> ids;
  for (RoofPoint* p = ROOFSTATE.pointHead; p != nullptr; p = p->next) {
    xs.push_back(p->x);
    ids.push_back(p->id);
    EXPECT_EQ(p->flags & 4, 4);
  }
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_DOUBLE_EQ(xs[0], 0.5);
  EXPECT_DOUBLE_EQ(xs[1], 1.0 - 2e-6);
  EXPECT_EQ(ids[2], e->id);  // (1, -1) before (1, 0)
  EXPECT_EQ(ids[3], a->id);
}

TEST_F(RoofGeometry, LinePointsAreKeptOncePerPointAndOrderedByParameter) {
  const double seg[6] = {0, 0, 0, 1, 0, 0};
  const int32_t line = FindOrAddLine(seg, 0, 0, 1, 0, 0, 0);
  RoofPoint* p = nullptr;
  RoofPoint* q = nullptr;
  FindOrAddRoofPoint(p, 0.7, 0, 0);
  FindOrAddRoofPoint(q, 0.2, 0, 0);
  AddPointToLine(line, p, 0.7);
  AddPointToLine(line, p, 0.7);
  AddPointToLine(line, q, 0.2);
  EXPECT_EQ(ROOFSTATE.lineCounts[static_cast<size_t>(line)], 2);
  const LinePoint* root = ROOFSTATE.lineRoots[static_cast<size_t>(line)];
  ASSERT_NE(root->left, nullptr);
  EXPECT_EQ(root->left->point, q);
}

TEST_F(RoofGeometry, ParameterOnSegmentIsSignedAndSnapsToEnds) {
  const double s[3] = {0, 0, 0}, e[3] = {1, 0, 0};
  const struct {
    double p[3];
    double t;
  } cases[] = {{{5e-7, 5e-7, 5e-7}, 0.0}, {{-0.5, 0, 0}, -0.5}, {{1.5, 0, 0}, 1.5}, {{1, 0, 0}, 1.0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParameterOnSegment(s, e, c.p), c.t);
  const double z[3] = {0, 0, 0};
  EXPECT_DOUBLE_EQ(ParameterOnSegment(z, z, e), 0.0);
}

TEST_F(RoofGeometry, PointOnSegmentAcceptsTheToleranceBeyondTheEnds) {
  EXPECT_TRUE(PointOnSegment2D(1.0 + 5e-7, 0.0, 0, 0, 1, 0));
  EXPECT_FALSE(PointOnSegment2D(1.0 + 1e-5, 0.0, 0, 0, 1, 0));
  EXPECT_TRUE(PointOnSegment2D(0.0, 2.0, 0, 0, 0, 2));
  EXPECT_TRUE(PointOnSegment2D(0.5, 0.5, 0, 0, 1, 1));
  EXPECT_FALSE(PointOnSegment2D(0.5, 0.6, 0, 0, 1, 1));
  EXPECT_FALSE(PointOnSegment2D(1.5, 1.5, 0, 0, 1, 1));
  const double p[3] = {2, 2, 2}, s[3] = {0, 0, 0}, e[3] = {1, 1, 1}, off[3] = {2, 2, 2.1};
  EXPECT_TRUE(PointOnLine(p, s, e));
  EXPECT_FALSE(PointOnLine(off, s, e));
}

TEST_F(RoofGeometry, SkeletonLinesMeetOnlyWhenCoplanar) {
  double out[3] = {9, 9, 9};
  const double a1[3] = {0, 0, 1}, a2[3] = {1, 0, 1}, b1[3] = {0.5, -1, 2}, b2[3] = {0.5, 1, 2};
  EXPECT_EQ(IntersectSkeletonLines(a1, a2, b1, b2, out), 0);
  EXPECT_DOUBLE_EQ(out[0], 9.0);
  const double c1[3] = {0.5, -1, 1}, c2[3] = {0.5, 1, 1};
  ASSERT_EQ(IntersectSkeletonLines(a1, a2, c1, c2, out), 1);
  EXPECT_NEAR(out[0], 0.5, 1e-12);
  EXPECT_NEAR(out[1], 0.0, 1e-12);
  EXPECT_NEAR(out[2], 1.0, 1e-12);
  // Two hips rising from the corners of a 4 x 4 square meet over its centre.
  const double h1[3] = {0, 0, 0}, h2[3] = {1, 1, 1}, k1[3] = {4, 0, 0}, k2[3] = {3, 1, 1};
  ASSERT_EQ(IntersectSkeletonLines(h1, h2, k1, k2, out), 1);
  EXPECT_NEAR(out[0], 2.0, 1e-9);
  EXPECT_NEAR(out[1], 2.0, 1e-9);
  EXPECT_NEAR(out[2], 2.0, 1e-9);
  // A vertical line against a sloped one through it.
  const double v1[3] = {1, 1, 0}, v2[3] = {1, 1, 5};
  ASSERT_EQ(IntersectSkeletonLines(v1, v2, h1, h2, out), 1);
  EXPECT_NEAR(out[2], 1.0, 1e-9);
  // Skew lines.
  const double s1[3] = {0, 0, 0}, s2[3] = {1, 0, 0}, t1[3] = {0, 0, 1}, t2[3] = {0, 1, 2};
  EXPECT_EQ(IntersectSkeletonLines(s1, s2, t1, t2, out), 0);
  // The same hips given by steps of 1e-4 (the lines of nearly parallel
  // planes are that short) still meet; skew lines so given still do not.
  const double hs[3] = {1e-4, 1e-4, 1e-4}, ks[3] = {4 - 1e-4, 1e-4, 1e-4};
  ASSERT_EQ(IntersectSkeletonLines(h1, hs, k1, ks, out), 1);
  EXPECT_NEAR(out[0], 2.0, 1e-9);
  EXPECT_NEAR(out[1], 2.0, 1e-9);
  EXPECT_NEAR(out[2], 2.0, 1e-9);
  const double ss[3] = {1e-4, 0, 0}, ts[3] = {0, 1e-4, 1 + 1e-4};
  EXPECT_EQ(IntersectSkeletonLines(s1, ss, t1, ts, out), 0);
}

// The edges and planes of an outline with one slope per edge.
RoofSolveData Planes(const std::vector<std::array<double, 2>>& pts, const std::vector<double>& slopes) {
  RoofSolveData data;
  const size_t n = pts.size();
  for (size_t k = 0; k < n; ++k) {
    RoofEdge e{};
    e.start[0] = pts[k][0];
    e.start[1] = pts[k][1];
    e.end[0] = pts[(k + 1) % n][0];
    e.end[1] = pts[(k + 1) % n][1];
    e.slope = slopes[k];
    data.edges.push_back(e);
    RoofPlane p{};
    p.angle = slopes[k];
    p.sine = std::sin(slopes[k]);
    p.cosine = std::cos(slopes[k]);
    if (slopes[k] == 0.0) {
      p.kind = 1;
      p.angle = kRoofVertical;
      p.sine = 1.0;
      p.cosine = 0.0;
    }
    for (int c = 0; c < 3; ++c) {
      p.start[c] = e.start[c];
      p.end[c] = e.end[c];
    }
    data.planes.push_back(p);
  }
  SetupRoofPlanes(data.planes);
  data.pairs.Init(static_cast<int32_t>(n));
  return data;
}

TEST_F(RoofGeometry, OppositeFacesOfARectangleMeetInAHorizontalRidge) {
  const double s = std::atan(1.0);
  RoofSolveData d = Planes({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {s, s, s, s});
  int32_t line = -2;
  const double f[3] = {0, 0, 0};
  LineBetweenFaces(d, 0, 2, f, line);
  ASSERT_GE(line, 0);
  const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(line)];
  EXPECT_EQ(l.horizontal, 1);
  EXPECT_NEAR(l.start[1], 2.0, 1e-9);
  EXPECT_NEAR(l.start[2], 2.0, 1e-9);
  EXPECT_NEAR(l.end[2], 2.0, 1e-9);
  EXPECT_NEAR(std::fabs(l.end[0] - l.start[0]), 1.0, 1e-9);
  EXPECT_EQ(d.pairs.at(3, 1), line);
  // Cached: a second request computes nothing new.
  int32_t again = -2;
  LineBetweenFaces(d, 2, 0, f, again);
  EXPECT_EQ(again, line);
  EXPECT_EQ(ROOFSTATE.lines.size(), 1u);
  // A hip at a square corner rises along the bisector.
  int32_t hip = -2;
  LineBetweenFaces(d, 0, 1, f, hip);
  const SkeletonLine& h = ROOFSTATE.lines[static_cast<size_t>(hip)];
  EXPECT_NEAR(h.start[0], 10.0, 1e-9);
  EXPECT_NEAR(h.start[1], 0.0, 1e-9);
  const double dx = h.end[0] - h.start[0], dy = h.end[1] - h.start[1], dz = h.end[2] - h.start[2];
  EXPECT_NEAR(dx, -dy, 1e-9);
  EXPECT_NEAR(dz, std::fabs(dx), 1e-9);
}

// Two eaves of a star's spike, 4e-6 rad from facing each other, meet 1e6
// units away; the ridge between them must still hold the points where both
// planes meet over the outline, within the tolerance.
TEST_F(RoofGeometry, NearlyFacingEavesGetARidgeThroughTheirMeetingOverTheOutline) {
  const std::array<double, 2> a0{55.022643299997647, -31.139246894964316}, a1{86.646310228258983, -48.030192847833838};
  const std::array<double, 2> b0{78.42900217824554, -39.186318781467875}, b1{65.1647477716959, -32.10163574223435};
  const double s = std::atan(1.0);
  RoofSolveData d = Planes({a0, a1, b0, b1}, {s, s, s, s});
  int32_t line = -2;
  const double f[3] = {0, 0, 0};
  LineBetweenFaces(d, 0, 2, f, line);
  ASSERT_GE(line, 0);
  const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(line)];
  // At 45 degrees the height is the distance to either eave: z = gx x + gy y + g0.
  auto plane = [](const std::array<double, 2>& p, const std::array<double, 2>& q) {
    const double dx = q[0] - p[0], dy = q[1] - p[1], len = std::hypot(dx, dy);
    return std::array<double, 3>{-dy / len, dx / len, (p[0] * dy - p[1] * dx) / len};
  };
  const std::array<double, 3> ga = plane(a0, a1), gb = plane(b0, b1);
  for (const double x : {26.0, 40.0, 52.0}) {
    SCOPED_TRACE(x);
    const double y = -((ga[0] - gb[0]) * x + ga[2] - gb[2]) / (ga[1] - gb[1]);
    const double p[3] = {x, y, ga[0] * x + ga[1] * y + ga[2]};
    EXPECT_TRUE(PointOnLine(p, l.start, l.end));
  }
}

TEST_F(RoofGeometry, CollinearEqualSlopesGetTheLineSquareThroughTheJoint) {
  const double s = 0.5;
  RoofSolveData d = Planes({{0, 0}, {5, 0}, {10, 0}, {10, 4}, {0, 4}}, {s, s, s, s, s});
  double seg[6];
  EXPECT_EQ(PlaneLineOfFaces(d, 0, 1, seg), 1);  // parallel
  const double joint[3] = {5, 0, 0};
  int32_t line = -2;
  LineBetweenFaces(d, 0, 1, joint, line);
  ASSERT_GE(line, 0);
  const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(line)];
  EXPECT_NEAR(l.start[0], 5.0, 1e-12);
  EXPECT_NEAR(l.end[0], 5.0, 1e-12);
  EXPECT_GT(l.end[1], 0.0);
  EXPECT_EQ(d.pairs.at(1, 2), line);
  EXPECT_EQ(d.pairs.at(2, 1), line);
}

TEST_F(RoofGeometry, FacingGablesHaveNoLine) {
  RoofSolveData d = Planes({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {0.5, 0.0, 0.5, 0.0});
  int32_t line = -2;
  const double f[3] = {0, 0, 0};
  LineBetweenFaces(d, 1, 3, f, line);
  EXPECT_EQ(line, -1);
  EXPECT_EQ(d.pairs.at(2, 4), -1);
}

TEST_F(RoofGeometry, OneLineReachedFromTwoPairsKeepsBothPairs) {
  const double a[6] = {0, 0, 0, 0, -1, 0};
  const double b[6] = {0, 3, 0, 0, 5, 0};
  const int32_t i = FindOrAddLine(a, 0, 1, 2, 0, 0, 0);
  const int32_t j = FindOrAddLine(b, 1, 3, 4, 0, 0, 0);
  EXPECT_EQ(i, j);
  const SkeletonLine& l = ROOFSTATE.lines[static_cast<size_t>(i)];
  EXPECT_EQ(l.ids.size(), 4u);
  EXPECT_EQ(l.flags & 8, 8);
  EXPECT_DOUBLE_EQ(l.end[1], -1.0);  // the first segment is kept
}

TEST_F(RoofGeometry, StraightJointNeedsOneLineAndOneDirection) {
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0}, c[3] = {3, 3, 0}, back[3] = {0.5, 0.5, 0}, off[3] = {3, 3.1, 0};
  EXPECT_EQ(IsStraightJoint(a, b, b, c), 1);
  EXPECT_EQ(IsStraightJoint(a, b, b, back), 0);
  EXPECT_EQ(IsStraightJoint(a, b, b, off), 0);
}

std::vector<double> Outline(const std::vector<std::array<double, 2>>& pts) {
  std::vector<double> out;
  for (const auto& p : pts) out.insert(out.end(), {p[0], p[1], 0.0});
  return out;
}

TEST_F(RoofGeometry, OutlineTestRefusesCrossingsTouchesAndOverlaps) {
  const struct {
    std::vector<std::array<double, 2>> pts;
    bool meets;
  } cases[] = {
      {{{0, 0}, {1, 0}, {5, 5}}, false},
      {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
      {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},                          // bow-tie
      {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, true},                  // vertex on an edge
      {{{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 0}, {2, 0}, {2, 2}}, true},  // collinear overlap
      {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2 + 5e-7}, {0, 2}}, false},
      {{{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, -5e-7}, {1, 4}, {0, 4}}, true},  // crossing a hair beyond an end
  };
  for (const auto& c : cases) {
    const std::vector<double> pts = Outline(c.pts);
    EXPECT_EQ(OutlineSelfIntersects(pts.data(), static_cast<int32_t>(c.pts.size())), c.meets) << c.pts.size();
  }
}

// A thin spike across a large outline, its tip at d inside the far edge:
// the edges are found near each other however far apart their others lie.
TEST_F(RoofGeometry, OutlineTestFindsASpikeTouchingTheFarSide) {
  constexpr int kSides = 1000;
  std::vector<std::array<double, 2>> circle;
  for (int k = 0; k < kSides; ++k) {
    const double a = 2 * std::numbers::pi * k / kSides;
    circle.push_back({100 * std::cos(a), 100 * std::sin(a)});
  }
  const std::array<double, 2> m = {(circle[500][0] + circle[501][0]) / 2, (circle[500][1] + circle[501][1]) / 2};
  const double r = std::hypot(m[0], m[1]);
  const struct {
    double d;
    bool meets;
  } cases[] = {{0.0, true}, {5e-7, true}, {1e-4, false}, {-1e-3, true}};
  for (const auto& c : cases) {
    std::vector<std::array<double, 2>> pts = circle;
    pts.insert(pts.begin() + 1, {m[0] * (1 - c.d / r), m[1] * (1 - c.d / r)});
    const std::vector<double> xyz = Outline(pts);
    EXPECT_EQ(OutlineSelfIntersects(xyz.data(), static_cast<int32_t>(pts.size())), c.meets) << c.d;
  }
}

}  // namespace
