// The wavefront sweep and the splitting of self-crossing wavefront polygons.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "kernel/kernel_state.h"
#include "kernel/roof_solver.h"
#include "kernel/KernelTestEnv.h"

namespace {

class RoofSweep : public ::testing::Test {
 protected:
  void SetUp() override { ResetKernelState(); }
  void TearDown() override { ResetKernelState(); }

  int32_t Sweep(const std::vector<std::array<double, 2>>& pts, const std::vector<double>& slopes) {
    std::vector<double> xyz;
    for (const auto& p : pts) xyz.insert(xyz.end(), {p[0], p[1], 0.0});
    return PrepareRoofSolve(xyz.data(), slopes.data(), static_cast<int32_t>(pts.size()), data_);
  }

  // The points recorded on the line between faces a and b.
  std::vector<std::array<double, 3>> PointsBetween(int32_t a, int32_t b) {
    std::vector<std::array<double, 3>> out;
    const int32_t line = data_.pairs.at(a + 1, b + 1);
    if (line < 0) return out;
    Collect(ROOFSTATE.lineRoots[static_cast<size_t>(line)], out);
    return out;
  }

  static void Collect(const LinePoint* lp, std::vector<std::array<double, 3>>& out) {
    if (lp == nullptr) return;
    Collect(lp->left, out);
    out.push_back({lp->point->x, lp->point->y, lp->point->z});
    Collect(lp->right, out);
  }

  RoofSolveData data_;
};

bool Has(const std::vector<std::array<double, 3>>& pts, double x, double y, double z) {
  for (const auto& p : pts)
    if (std::fabs(p[0] - x) < 1e-6 && std::fabs(p[1] - y) < 1e-6 && std::fabs(p[2] - z) < 1e-6) return true;
  return false;
}

TEST_F(RoofSweep, SquareEndsInOnePointOnAllFourHips) {
  const double s = std::atan(1.0);
  ASSERT_EQ(Sweep({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {s, s, s, s}), 0);
  for (int32_t f = 0; f < 4; ++f) {
    const auto pts = PointsBetween(f, (f + 1) % 4);
    EXPECT_EQ(pts.size(), 2u) << f;
    EXPECT_TRUE(Has(pts, 2, 2, 2)) << f;
  }
  EXPECT_EQ(ROOFSTATE.nextPointId, 5);
}

TEST_F(RoofSweep, RectangleRecordsBothRidgeEnds) {
  const double s = std::atan(1.0);
  ASSERT_EQ(Sweep({{0, 0}, {10, 0}, {10, 4}, {0, 4}}, {s, s, s, s}), 0);
  const auto ridge = PointsBetween(0, 2);
  EXPECT_EQ(ridge.size(), 2u);
  EXPECT_TRUE(Has(ridge, 2, 2, 2));
  EXPECT_TRUE(Has(ridge, 8, 2, 2));
  EXPECT_TRUE(Has(PointsBetween(0, 1), 8, 2, 2));
  EXPECT_TRUE(Has(PointsBetween(3, 0), 2, 2, 2));
}

TEST_F(RoofSweep, LShapeSplitsAtTheReflexCorner) {
  const double s = std::atan(1.0);
  // L: 6 x 6 with a 3 x 3 notch; the valley from the reflex corner (3, 3).
  ASSERT_EQ(Sweep({{0, 0}, {6, 0}, {6, 3}, {3, 3}, {3, 6}, {0, 6}}, {s, s, s, s, s, s}), 0);
  const auto valley = PointsBetween(2, 3);
  EXPECT_TRUE(Has(valley, 3, 3, 0));
  EXPECT_TRUE(Has(valley, 1.5, 1.5, 1.5));
}

TEST_F(RoofSweep, InvalidInputIsRefusedBeforeTheSweep) {
  EXPECT_EQ(Sweep({{0, 0}, {1, 0}}, {0.5, 0.5}), kRoofBadInput);
  EXPECT_EQ(Sweep({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {0.5, 0.5, 0.5, 0.5}), kRoofBadInput);
  const struct {
    double slope;
    int32_t error;
  } cases[] = {{-0.0000005, 0},
               {-0.00001, kRoofBadInput},
               {kRoofVertical + 0.0000005, 0},
               {1.5707963267948966 + 0.00001, kRoofBadInput}};
  for (const auto& c : cases) {
    ROOFSTATE.Clear();
    EXPECT_EQ(Sweep({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {c.slope, 0.5, 0.5, 0.5}), c.error) << c.slope;
  }
}

TEST(RoofSplit, SimplePolygonComesBackUnchanged) {
  CALLG.tolerance = kKernelTolerance;
  const double pts[] = {0, 0, 4, 0, 4, 4, 0, 4};
  const uint16_t ids[] = {7, 8, 9, 10};
  const int32_t skip[] = {0, 0, 0, 0};
  std::vector<double> out;
  std::vector<uint16_t> outIds;
  std::vector<int32_t> lengths;
  int32_t total = 0, count = 0;
  ASSERT_EQ(SplitSelfIntersections(pts, ids, 4, out, outIds, total, count, lengths, skip), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(total, 4);
  EXPECT_EQ(std::vector<double>(pts, pts + 8), out);
  EXPECT_EQ(std::vector<uint16_t>(ids, ids + 4), outIds);
}

TEST(RoofSplit, FigureEightGivesTwoPolygonsSharingTheCrossing) {
  CALLG.tolerance = kKernelTolerance;
  const double pts[] = {0, 0, 2, 2, 2, 0, 0, 2};
  const uint16_t ids[] = {0, 1, 2, 3};
  std::vector<double> out;
  std::vector<uint16_t> outIds;
  std::vector<int32_t> lengths;
  int32_t total = 0, count = 0;
  const int32_t skip[] = {0, 0, 0, 0};
  ASSERT_EQ(SplitSelfIntersections(pts, ids, 4, out, outIds, total, count, lengths, skip), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(lengths, (std::vector<int32_t>{3, 3}));
  // (0, 0) -> X along edge 0, then X -> (0, 2) along edge 2.
  EXPECT_EQ(outIds[0], 0);
  EXPECT_DOUBLE_EQ(out[2], 1.0);
  EXPECT_DOUBLE_EQ(out[3], 1.0);
  EXPECT_EQ(outIds[1], 2);
  // With the crossing edges skipped nothing is split.
  const int32_t skipAll[] = {1, 0, 1, 0};
  ASSERT_EQ(SplitSelfIntersections(pts, ids, 4, out, outIds, total, count, lengths, skipAll), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(total, 4);
}

// Point 4 touches edge 0, and edge 2 crosses it just before its end: the
// loop of the touch, the crossing and point 3 was not traced, the last
// point left once the crossing and all others were met. Traced with
// everyLoop, every point is in a loop and the loops' signed areas add up to
// the polygon's.
TEST(RoofSplit, EveryLoopTracedKeepsTheLoopOfATouchAndACrossing) {
  CALLG.tolerance = kKernelTolerance;
  const double pts[] = {0, 0, 10, 0, 9.5, -0.05, 5, 2, 3, 0, 1, 4};
  const uint16_t ids[] = {0, 1, 2, 3, 4, 5};
  const int32_t skip[] = {0, 0, 0, 0, 0, 0};
  std::vector<double> out;
  std::vector<uint16_t> outIds;
  std::vector<int32_t> lengths;
  int32_t total = 0, count = 0;
  ASSERT_EQ(SplitSelfIntersections(pts, ids, 6, out, outIds, total, count, lengths, skip, nullptr, true), 0);
  ASSERT_EQ(count, 3);
  auto area = [](const double* p, size_t m) {
    double a = 0.0;
    for (size_t i = 0; i < m; ++i) {
      const size_t k = (i + 1) % m;
      a += p[2 * i] * p[2 * k + 1] - p[2 * k] * p[2 * i + 1];
    }
    return a / 2;
  };
  double sum = 0.0;
  size_t at = 0;
  for (const int32_t len : lengths) {
    sum += area(out.data() + 2 * at, static_cast<size_t>(len));
    at += static_cast<size_t>(len);
  }
  ASSERT_EQ(at, out.size() / 2);
  EXPECT_NEAR(sum, area(pts, 6), 1e-9);
  for (size_t i = 0; i < 6; ++i) {
    bool found = false;
    for (size_t k = 0; k < at; ++k) found = found || (out[2 * k] == pts[2 * i] && out[2 * k + 1] == pts[2 * i + 1]);
    EXPECT_TRUE(found) << "point " << i;
  }
}

// A spike's two sides, 0.1 degrees apart, joined through its tip edge that
// collapsed at this height (its ends 1.3e-6 apart, the edge skipped): they
// meet only at the tip. Their lines cross 3e-4 beyond it, outside both
// edges, where the polygon was cut, a sliver of three points split off; with
// joined edges meeting at the joint alone it comes back unchanged.
TEST(RoofSplit, SidesJoinedThroughACollapsedEdgeMeetAtTheJointAlone) {
  CALLG.tolerance = kKernelTolerance;
  const double pts[] = {-14.459516021432, 59.228945967652, -22.909768534588, 93.694725744004,
                        -22.909769464203, 93.694726633599, -16.256197432330, 66.296061982331};
  const uint16_t ids[] = {5, 6, 7, 8};
  const int32_t skip[] = {0, 1, 0, 0};
  std::vector<double> out;
  std::vector<uint16_t> outIds;
  std::vector<int32_t> lengths;
  int32_t total = 0, count = 0;
  ASSERT_EQ(SplitSelfIntersections(pts, ids, 4, out, outIds, total, count, lengths, skip, nullptr, false, true), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(std::vector<double>(pts, pts + 8), out);
  EXPECT_EQ(std::vector<uint16_t>(ids, ids + 4), outIds);
}

}  // namespace
