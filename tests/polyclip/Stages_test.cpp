// The stages of the clipping library on their own: point store and working
// frame, edge geometry, intersections, contour preparation, chains, and the
// faster forms of the pairwise steps against their plain forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <cmath>
#include <random>
#include <functional>
#include <set>

#include "polyclip/CSG_BooleanEngine.h"
#include "polyclip/CSG_Contour.h"
#include "polyclip/CSG_IntersectionRegistry.h"
#include "polyclip/CSG_PointStore.h"
#include "polyclip/ClipDriver.h"
#include "polyclip/EdgeGeometry.h"
#include "polyclip/HeightSort.h"
#include "polyclip/PointsApart.h"
#include "polyclip/RadixSort.h"

using namespace vovu;

namespace {

constexpr double kTruePi = 3.14159265358979323846;

int32_t CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CSG_Exception& e) {
    return e.code;
  }
  return 0;
}

// ---------------------------------------------------------------- sorting

// Every size class of the radix sort (insertion, comparison, narrow and wide
// digits) keeps equal keys in order, as a stable sort does; heights of
// either sign, -0 and +0 alike, and many repeats.
TEST(RadixSort, OrdersAsAStableSortForEverySize) {
  std::mt19937 rng(17);
  std::uniform_int_distribution<int> pick(0, 40);
  for (size_t n : {2u, 31u, 33u, 200u, 300u, 1023u, 1024u, 5000u}) {
    std::vector<std::pair<double, int32_t>> items, scratch;
    for (size_t i = 0; i < n; ++i) {
      const int v = pick(rng);
      const double y = v == 0 ? -0.0 : v == 1 ? 0.0 : (v - 20) * 0.37 + (v % 3 == 0 ? 1e-300 : 0);
      items.emplace_back(y, static_cast<int32_t>(i));
    }
    auto expected = items;
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    RadixSortBy(items, scratch, [](const std::pair<double, int32_t>& v) { return DoubleOrderKey(v.first); });
    std::vector<int32_t> got, want;
    for (size_t i = 0; i < n; ++i) {
      got.push_back(items[i].second);
      want.push_back(expected[i].second);
    }
    EXPECT_EQ(got, want) << n;
  }
}

TEST(HeightSort, OrdersAsAStableSortForEverySpread) {
  // Heights spread evenly, in clusters (one bucket holding most of them),
  // with ties and both zeros, over a denormal range, and with infinities
  // (which take the counting passes instead).
  std::mt19937 rng(23);
  std::uniform_real_distribution<double> unit(0, 1);
  using Item = std::pair<double, int32_t>;
  auto make = [&](size_t n, int kind) {
    std::vector<Item> items;
    for (size_t i = 0; i < n; ++i) {
      double y = 0;
      switch (kind) {
        case 0: y = unit(rng) * 1000 - 500; break;
        case 1: y = i % 50 == 0 ? 1e6 : unit(rng) * 1e-3; break;
        case 2: y = static_cast<int>(unit(rng) * 7) - 3 + (i % 2 ? -0.0 : 0.0); break;
        case 3: y = unit(rng) * 4e-323; break;
        case 4: y = i % 9 == 0 ? (i % 2 ? INFINITY : -INFINITY) : unit(rng); break;
      }
      items.emplace_back(y, static_cast<int32_t>(i));
    }
    return items;
  };
  for (int kind = 0; kind < 5; ++kind) {
    for (size_t n : {2u, 33u, 100u, 1000u, 5000u}) {
      std::vector<Item> items = make(n, kind), scratch;
      std::vector<int32_t> buckets;
      auto expected = items;
      std::stable_sort(expected.begin(), expected.end(), [](const Item& a, const Item& b) { return a.first < b.first; });
      SortByHeight(items, scratch, buckets, [](const Item& v) { return v.first; });
      std::vector<int32_t> got, want;
      for (size_t i = 0; i < n; ++i) {
        got.push_back(items[i].second);
        want.push_back(expected[i].second);
      }
      EXPECT_EQ(got, want) << kind << " " << n;
    }
  }
}

// ---------------------------------------------------------------- point store

TEST(PointStore, MergesWithinTheToleranceBoxOnly) {
  struct Row {
    double dx, dy;
    bool same;
  } rows[] = {{4e-11, 4e-11, true}, {6e-11, 0, false}, {0, 6e-11, false}, {-4e-11, 4e-11, true}, {0, 0, true}};
  for (const Row& r : rows) {
    CSG_PointStore ps;
    int32_t a = ps.AddInputPoint(1, 1);
    int32_t b = ps.AddInputPoint(1 + r.dx, 1 + r.dy);
    EXPECT_EQ(a == b, r.same) << r.dx << " " << r.dy;
  }
}

// Points apart by the grid of cells, and by the rotation rule's pass over
// the pairs where it takes one, exactly when no two come within the
// reach in both coordinates (by a scan of all pairs), for spread points,
// points on a few lines (many in a row or a column), points a few reaches
// apart and near pairs planted; points crowded together into a few cells
// may be answered false only.
TEST(PointStore, PointsApartAgreesWithAScanOfAllPairs) {
  std::mt19937 rng(65);
  std::uniform_real_distribution<double> u(-1000, 1000);
  const double reach = ApartReach(1000);
  auto scan = [&](const std::vector<Pt>& pts) {
    for (size_t i = 0; i < pts.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        if (std::fabs(pts[i].x - pts[j].x) < reach && std::fabs(pts[i].y - pts[j].y) < reach) return false;
    return true;
  };
  int told = 0;
  for (int round = 0; round < 400; ++round) {
    // Every fourth set in a square a few reaches wide, where cells are
    // narrow and near pairs straddle their borders.
    const bool tight = round % 4 == 3;
    const size_t n = 1 + static_cast<size_t>(rng() % (tight ? 40 : 300));
    std::vector<Pt> pts;
    for (size_t i = 0; i < n; ++i) {
      Pt p{u(rng), u(rng)};
      if (tight) p = {100 + p.x * 0.015 * reach, 100 + p.y * 0.015 * reach};
      if (round % 4 == 1) p.x = std::round(p.x / 250) * 250;  // columns
      if (round % 4 == 2) p.y = std::round(p.y / 250) * 250;  // rows
      pts.push_back(p);
    }
    if (round % 3 == 0 && n > 1) {
      // A point just inside or just beyond the reach of another, on one
      // axis or both.
      const Pt q = pts[rng() % n];
      const double d = reach * (rng() % 2 ? 0.999 : 1.001);
      const int axis = static_cast<int>(rng() % 3);
      pts.push_back({q.x + (axis != 1 ? d : 0), q.y + (axis != 0 ? d : 0)});
    }
    EXPECT_EQ(PointsApart(pts.data(), pts.size(), reach), scan(pts)) << "round " << round;
    // The rotation rule's pass over the pairs tells the same, and its angle
    // is the rule's.
    int8_t apart = -1;
    EXPECT_EQ(CSG_PointStore::RotationAngleAndApart(pts, reach, apart), CSG_PointStore::RotationAngle(pts))
        << "round " << round;
    if (apart >= 0) {
      ++told;
      EXPECT_EQ(apart == 1, scan(pts)) << "round " << round;
    }
  }
  EXPECT_GT(told, 50);
  std::vector<Pt> crowded;
  for (int i = 0; i < 2000; ++i) crowded.push_back({i * 3 * reach, 0.0});
  crowded.push_back({1e6, 1e6});
  EXPECT_TRUE(scan(crowded));
  EXPECT_FALSE(PointsApart(crowded.data(), crowded.size(), reach));
}

// The extent of many points, worked out on runs side by side, is bit for bit
// the one the points give taken one by one: where a bound is 0 (of either
// sign, as the points come) and where a point is not a number too.
TEST(PointsApart, ExtentAsPointsComeOneByOne) {
  auto oneByOne = [](const std::vector<Pt>& pts) {
    double b[4] = {pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const Pt& p : pts) {
      b[0] = std::min(b[0], p.x);
      b[1] = std::min(b[1], p.y);
      b[2] = std::max(b[2], p.x);
      b[3] = std::max(b[3], p.y);
    }
    return std::array<double, 4>{b[0], b[1], b[2], b[3]};
  };
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> u(1, 9);
  // (count, what is put in, where)
  enum Put { kNone, kZeros, kNegativeZeroFirst, kNaN, kInfinity };
  const struct {
    size_t n;
    Put put;
    size_t at;
  } cases[] = {{1, kNone, 0},   {7, kNone, 0},   {8, kNone, 0},  {13, kNone, 0},  {31, kZeros, 2},
               {9, kZeros, 6},  {12, kNegativeZeroFirst, 5},    {8, kNegativeZeroFirst, 0},
               {16, kNaN, 0},   {16, kNaN, 1},   {16, kNaN, 3},  {16, kNaN, 7}, {11, kNaN, 10},  {10, kInfinity, 3}};
  for (const auto& c : cases) {
    std::vector<Pt> pts;
    for (size_t i = 0; i < c.n; ++i) pts.push_back({u(rng), u(rng)});
    switch (c.put) {
      case kNone: break;
      case kZeros:  // +0 lowest in x, -0 later in another run
        pts[c.at].x = 0.0;
        pts[c.at + 1].x = -0.0;
        pts[c.at].y = -0.0;
        break;
      case kNegativeZeroFirst:
        pts[c.at] = {-0.0, -u(rng)};
        pts[c.n - 1].x = 0.0;
        break;
      case kNaN: pts[c.at].x = nan; break;
      case kInfinity:
        pts[c.at].y = inf;
        pts[c.at + 1].x = -inf;
        break;
    }
    double x0, y0, x1, y1;
    ExtentOf(pts.data(), pts.size(), x0, y0, x1, y1);
    const std::array<double, 4> got{x0, y0, x1, y1}, want = oneByOne(pts);
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(std::bit_cast<uint64_t>(got[k]), std::bit_cast<uint64_t>(want[k]))
          << c.n << " points, case " << c.put << " at " << c.at << ", bound " << k;
  }
}

// A store told that its input points lie apart gives every point the handle,
// the working frame and the merging of created points that a store looking
// for earlier points gives.
TEST(PointStore, InputApartChangesNoResult) {
  std::mt19937 rng(66);
  std::uniform_real_distribution<double> u(-500, 500);
  for (int round = 0; round < 50; ++round) {
    std::vector<Pt> pts;
    for (int i = 0; i < 20 + round * 5; ++i) pts.push_back({u(rng), u(rng)});
    ASSERT_TRUE(PointsApart(pts.data(), pts.size(), ApartReach(500)));
    CSG_PointStore looked(500, pts.size()), apart(500, pts.size(), true);
    for (const Pt& p : pts) ASSERT_EQ(looked.AddInputPoint(p.x, p.y), apart.AddInputPoint(p.x, p.y));
    looked.ChooseRotation();
    apart.ChooseRotation();
    ASSERT_EQ(looked.Angle(), apart.Angle());
    const int32_t inputs = looked.Size();
    for (int32_t h = 0; h < inputs; ++h) {
      const Pt w = looked.PointAt(h);
      ASSERT_EQ(looked.AddPointNear(w.x, w.y, h), apart.AddPointNear(w.x, w.y, h));
      ASSERT_EQ(looked.AddPoint(w.x + 2e-11, w.y), apart.AddPoint(w.x + 2e-11, w.y));
      ASSERT_EQ(looked.AddPoint(w.x + 0.5, w.y - 0.25), apart.AddPoint(w.x + 0.5, w.y - 0.25));
    }
  }
}

TEST(PointStore, MergesWithTheFirstMatchingPoint) {
  CSG_PointStore ps(1e6);
  ps.AddInputPoint(0, 0);
  int32_t a = ps.AddInputPoint(1e5, 1e5);
  ps.AddInputPoint(1e5 + 8e-11, 1e5);  // within tolerance of the next one only
  EXPECT_EQ(ps.AddInputPoint(1e5 + 3e-11, 1e5), a);
}

TEST(PointStore, CreatedPointOnAnInputPointCreatesNothing) {
  CSG_PointStore ps;
  ps.AddInputPoint(0, 0);
  ps.AddInputPoint(3, 1);
  ps.ChooseRotation();
  const Pt w = ps.PointAt(1);
  EXPECT_EQ(ps.AddPoint(w.x + 2e-11, w.y - 2e-11), 1);
  EXPECT_TRUE(ps.CreatedPoints().empty());
  int32_t h = ps.AddPoint(w.x + 1, w.y);
  EXPECT_EQ(h, 2);
  ASSERT_EQ(ps.CreatedPoints().size(), 1u);
  // Kept in the caller's frame as well.
  const Pt back = ps.CreatedPoints()[0];
  EXPECT_NEAR(std::hypot(back.x - 3, back.y - 1), 1.0, 1e-12);
}

// Two input points apart in the caller's frame may come within the
// tolerance of each other once turned: a crossing found exactly on the later
// one still gets the earlier one, as the search from the first point gives.
TEST(PointStore, PointOnAHandleGetsTheFirstMatchingPoint) {
  CSG_PointStore ps;
  ps.AddInputPoint(0, 0);
  ASSERT_EQ(ps.AddInputPoint(6e-11, 0), 1);
  ps.ChooseRotation();  // by about 45 degrees
  const Pt p0 = ps.PointAt(0), p1 = ps.PointAt(1);
  ASSERT_LT(std::fabs(p1.x - p0.x), kMergeTol);
  ASSERT_LT(std::fabs(p1.y - p0.y), kMergeTol);
  EXPECT_EQ(ps.AddPointNear(p1.x, p1.y, 1), 0);
  EXPECT_EQ(ps.AddPointNear(p0.x, p0.y, 0), 0);
  // Off the handle's point the search decides.
  EXPECT_EQ(ps.AddPointNear(p0.x + 1e-11, p0.y, 0), 0);
  EXPECT_EQ(ps.AddPointNear(p0.x + 1, p0.y, 0), 2);
  EXPECT_EQ(ps.AddPointNear(p0.x + 1, p0.y, 2), 2);
  EXPECT_EQ(ps.CreatedPoints().size(), 1u);
}

// Clusters of points a little more than the tolerance apart, at sizes where
// the turn's rounding is far larger than the tolerance: a point on any input
// handle gets the first point within the tolerance of it, as a plain scan of
// the working points finds it.
TEST(PointStore, PointOnAnInputHandleGetsWhatTheScanFinds) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> unit(-1, 1);
  for (double size : {1.0, 1e3, 1e6, 1e9}) {
    CSG_PointStore ps(size * 2);
    for (int c = 0; c < 40; ++c) {
      const double x = unit(rng) * size, y = unit(rng) * size;
      for (int k = 0; k < 5; ++k) {
        const double ux = std::max(kMergeTol, std::fabs(x) * 2.3e-16), uy = std::max(kMergeTol, std::fabs(y) * 2.3e-16);
        // Drawn one by one: the order of a call's arguments is the compiler's.
        const double dy = std::round(unit(rng) * 3), dx = std::round(unit(rng) * 3);
        ps.AddInputPoint(x + dx * ux, y + dy * uy);
      }
    }
    ps.ChooseRotation();
    const int32_t n = static_cast<int32_t>(ps.InputPoints().size());
    for (int32_t h = 0; h < n; ++h) {
      const Pt p = ps.PointAt(h);
      int32_t first = -1;
      for (int32_t j = 0; j <= h && first < 0; ++j) {
        const Pt q = ps.PointAt(j);
        if (std::fabs(q.x - p.x) < kMergeTol && std::fabs(q.y - p.y) < kMergeTol) first = j;
      }
      EXPECT_EQ(ps.AddPointNear(p.x, p.y, h), first) << size << " " << h;
    }
    EXPECT_TRUE(ps.CreatedPoints().empty());
  }
}

double Rotation(std::vector<Pt> pts) { return CSG_PointStore::RotationAngle(pts); }

// Frames r and r - pi are the same up to turning by half a circle; which one
// comes out at exactly pi/2 depends on the rounding of the constants.
double ModPi(double a) {
  double m = std::fmod(a, kTruePi);
  if (m < 0) m += kTruePi;
  return m > kTruePi - 1e-9 ? m - kTruePi : m;
}

TEST(PointStore, WorkingFrameForTwoPointsRunsDiagonally) {
  struct Row {
    Pt a, b;
  } rows[] = {{{0, 0}, {1, 0}}, {{0, 0}, {1, 2}}, {{0, 0}, {-1, 1}}, {{2, 2}, {2, 7}}, {{3, 1}, {-4, -2}}};
  for (const Row& r : rows) {
    CSG_PointStore ps;
    ps.AddInputPoint(r.a.x, r.a.y);
    ps.AddInputPoint(r.b.x, r.b.y);
    ps.ChooseRotation();
    double a = std::atan2(r.b.y - r.a.y, r.b.x - r.a.x);
    EXPECT_NEAR(ModPi(ps.Angle()), ModPi(a + kTruePi / 4), 1e-9) << r.b.x << "," << r.b.y;
    EXPECT_LE(ps.Angle(), kHalfPi);
    const Pt p = ps.PointAt(0), q = ps.PointAt(1);
    EXPECT_NEAR(std::fabs(p.x - q.x), std::fabs(p.y - q.y), 1e-9);
  }
}

TEST(PointStore, WorkingFrameForCollinearPointsIsVertical) {
  for (double a : {0.0, 0.3, 1.2, 2.0, 2.9}) {
    CSG_PointStore ps;
    for (double t : {0.0, 3.0, -1.5, 7.0}) ps.AddInputPoint(t * std::cos(a), t * std::sin(a));
    ps.ChooseRotation();
    EXPECT_NEAR(ModPi(ps.Angle()), ModPi(a + kTruePi / 2), 1e-9) << a;
    EXPECT_LE(ps.Angle(), kHalfPi);
    for (int32_t i = 1; i < 4; ++i) EXPECT_NEAR(ps.PointAt(i).x, ps.PointAt(0).x, 1e-9);
  }
}

TEST(PointStore, NoRotationForOneOrNoPoint) {
  EXPECT_EQ(Rotation({}), 0.0);
  EXPECT_EQ(Rotation({{5, 5}}), 0.0);
}

TEST(PointStore, LargestGapDecidesTheFrame) {
  // Unit square: directions 0, pi/4, pi/2, 3pi/4; every gap is pi/4 and the
  // first (0 to pi/4) is taken unless rounding makes another one larger.
  double r = Rotation({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_NEAR(std::fmod(r + 2 * kTruePi, kTruePi / 4), kTruePi / 8, 1e-9);
}

TEST(PointStore, RotationFromTheWidestGapsAloneMatchesThePairwiseRule) {
  // Lattices give many equal directions and equal gaps (the first widest
  // must win), near-horizontal pairs sit at both ends of the angle range
  // (one side carries the truncated pi), coordinates of wildly different
  // sizes make arc tangents underflow or sums overflow, and some points
  // repeat. Squares, turned lattices and regular polygons repeat directions
  // exactly; points a hair off a lattice give directions within rounding of
  // each other. From a few points up to the all-pairs limit.
  // With the processor's widest steps and with the narrower ones.
  struct Restore {
    ~Restore() { AllowWidestSteps(true); }
  } restore;
  for (const bool widest : {true, false}) {
    AllowWidestSteps(widest);
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(-50, 50), unit(0, 1);
    std::uniform_int_distribution<int> cell(-4, 4), count(2, 128);
    // A direction so flat that its arc tangent rounds to -0.
    const std::vector<Pt> flat = {{1.9035985662553089e+185, 9.1784169363233571e-309},
                                  {1.7244322403430811e-307, 1.1677187609445793e-302},
                                  {1.9035983697206202e+185, -2.35343828027983e-185}};
    EXPECT_EQ(CSG_PointStore::ExactRotationAngle(flat), CSG_PointStore::PairwiseRotationAngle(flat));
    const double wild[] = {1.9e185, -2.3e-185, 9.2e-309, 1.2e-302, 0.0, -0.0, 1.0, -1e308, 1e308, 3.5};
    std::uniform_int_distribution<int> pick(0, 9);
    for (int round = 0; round < 1000; ++round) {
      std::vector<Pt> pts;
      const int n = round % 3 == 0 ? count(rng) % 14 + 2 : count(rng), kind = round % 10;
      const double turn = unit(rng) * 3, size = std::ldexp(1.0, static_cast<int>(rng() % 40) - 20);
      for (int i = 0; i < n; ++i) {
        if (kind == 0) {
          pts.push_back({u(rng), u(rng)});
        } else if (kind == 1) {
          pts.push_back({static_cast<double>(cell(rng)), static_cast<double>(cell(rng))});
        } else if (kind == 2) {
          // Almost on one horizontal line, with -0 and +0 heights.
          pts.push_back({u(rng), i % 4 == 3 ? -0.0 : (i % 3) * 1e-13 - 1e-13});
        } else if (kind == 3) {
          const double t = u(rng);
          pts.push_back({t * 0.6, t * 0.8});  // on one line
        } else if (kind == 4) {
          const double a = std::floor(u(rng)) * 0.125;  // few distinct angles
          pts.push_back({std::cos(a) * 10, std::sin(a) * 10});
        } else if (kind == 5) {
          pts.push_back({wild[pick(rng)], wild[pick(rng)]});
        } else if (kind == 6) {
          const double x = cell(rng) * size, y = cell(rng) * size, s = (1 + rng() % 3) * size;
          for (const Pt& c : {Pt{x, y}, Pt{x + s, y}, Pt{x + s, y + s}, Pt{x, y + s}}) pts.push_back(c);
          i += 3;
        } else if (kind == 7) {
          const double a = cell(rng), b = cell(rng);
          pts.push_back({a * std::cos(turn) - b * std::sin(turn), a * std::sin(turn) + b * std::cos(turn)});
        } else if (kind == 8) {
          const double a = 2 * kTruePi * i / n;
          pts.push_back({500 * std::cos(a), 500 * std::sin(a)});
        } else {
          pts.push_back({cell(rng) + unit(rng) * 1e-9, cell(rng) + unit(rng) * 1e-9});
        }
      }
      if (round % 7 == 0) pts.push_back(pts.front());
      const double fast = CSG_PointStore::ExactRotationAngle(pts), plain = CSG_PointStore::PairwiseRotationAngle(pts);
      ASSERT_EQ(fast, plain) << "round " << round << (widest ? "" : ", narrower steps");
    }
  }
}

TEST(PointStore, ManyPointsGetDistinctWorkingHeights) {
  // A lattice has many pair directions; above the all-pairs size the frame
  // comes from probed gaps, which must still be real gaps. Heights bunched
  // in a tiny spot beside a few far points, and heights of wildly different
  // sizes, are put in order as well as evenly spread ones.
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::pair<double, std::vector<Pt>>> sets(3);
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 15; ++j) sets[0].second.push_back({static_cast<double>(i), static_cast<double>(j)});
  sets[0].first = 100;
  for (int i = 0; i < 300; ++i) sets[1].second.push_back({1 + unit(rng) * 1e-6, 1 + unit(rng) * 1e-6});
  for (const Pt& far : {Pt{-5e3, 2e3}, Pt{4e3, 7e3}, Pt{1e4, -3e3}}) sets[1].second.push_back(far);
  sets[1].first = 1e4;
  for (int i = 0; i < 300; ++i)
    sets[2].second.push_back({std::ldexp(unit(rng), static_cast<int>(rng() % 60) - 20),
                              std::ldexp(unit(rng), static_cast<int>(rng() % 60) - 20)});
  sets[2].first = 1e12;
  // Heights spanning more than the double range.
  sets.emplace_back(1.2e308, std::vector<Pt>{});
  for (const double x : {-1.2e308, 1.2e308})
    for (const double y : {-1.2e308, 1.2e308}) sets[3].second.push_back({x, y});
  for (int i = 0; i < 200; ++i) sets[3].second.push_back({(unit(rng) * 2 - 1) * 1e308, (unit(rng) * 2 - 1) * 1e308});
  for (const auto& [bound, pts] : sets) {
    CSG_PointStore ps(bound);
    for (const Pt& p : pts) ps.AddInputPoint(p.x, p.y);
    ps.ChooseRotation();
    std::set<double> heights;
    for (int32_t i = 0; i < ps.Size(); ++i) heights.insert(ps.PointAt(i).y);
    EXPECT_EQ(heights.size(), static_cast<size_t>(ps.Size())) << "bound " << bound;
  }
}

TEST(PointStore, ManyPointsTakeTheWiderGapAroundTheProbes) {
  // Above the all-pairs size the frame is the middle of the wider of the two
  // gaps between pair directions that hold the probe directions
  // (k + 0.382) pi / 2, k = 0, 1; here each gap is bounded by the nearest
  // directions of all pairs, by their arc tangents. Scattered points, a
  // many-sided polygon and a lattice a little off.
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<std::vector<Pt>> sets(3);
  for (int i = 0; i < 300; ++i) sets[0].push_back({unit(rng) * 100 - 50, unit(rng) * 100 - 50});
  for (int i = 0; i < 200; ++i) {
    const double a = 2 * kTruePi * i / 200 + unit(rng) * 1e-3;
    sets[1].push_back({500 * std::cos(a), 500 * std::sin(a)});
  }
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 15; ++j) sets[2].push_back({i + unit(rng) * 1e-3, j + unit(rng) * 1e-3});
  for (const std::vector<Pt>& pts : sets) {
    std::vector<double> dirs;
    for (size_t i = 0; i < pts.size(); ++i)
      for (size_t j = i + 1; j < pts.size(); ++j) {
        const double a = std::atan2(pts[j].y - pts[i].y, pts[j].x - pts[i].x);
        dirs.push_back(a < 0 ? a + kTruePi : a);
      }
    std::sort(dirs.begin(), dirs.end());
    double widest = -1, middle = 0;
    for (int k = 0; k < 2; ++k) {
      const double probe = (k + 0.3819660112501051) * kTruePi / 2;
      const auto above = std::upper_bound(dirs.begin(), dirs.end(), probe);
      const double high = above == dirs.end() ? dirs.front() + kTruePi : *above;
      const double low = above == dirs.begin() ? dirs.back() - kTruePi : *(above - 1);
      if (high - low > widest) {
        widest = high - low;
        middle = (low + high) / 2;
      }
    }
    EXPECT_NEAR(ModPi(Rotation(pts)), ModPi(middle), 1e-9) << pts.size() << " points";
  }
}

// ---------------------------------------------------------------- geometry

struct Geo {
  CSG_PointStore ps;
  Geo() { ps.ChooseRotation(); }
  int32_t P(double x, double y) { return ps.AddPoint(x, y); }
  // The corner (10, 0), the edge to it from (0, 0) (id 1) and the edge on
  // from it to (10, 10) (id 2), their points added in this order.
  struct Corner {
    int32_t at;
    CSG_Edge low, side;
  };
  Corner CornerEdges() {
    const int32_t corner = P(10, 0);
    CSG_Edge low = CSG_Edge::Segment(P(0, 0), corner);
    low.id = 1;
    CSG_Edge side = CSG_Edge::Segment(corner, P(10, 10));
    side.id = 2;
    return {corner, low, side};
  }
};

TEST(EdgeGeometry, ParametersAtTheEnds) {
  Geo g;
  int32_t a = g.P(0, 0), b = g.P(2, 4), c = g.P(0, 1), s = g.P(1, 1), e = g.P(0, 2);
  CSG_Edge seg = CSG_Edge::Segment(a, b);
  EXPECT_EQ(EdgeParameter(g.ps, seg, g.ps.PointAt(a)), 0.0);
  EXPECT_EQ(EdgeParameter(g.ps, seg, g.ps.PointAt(b)), 1.0);
  CSG_Edge arc = CSG_Edge::Arc(c, s, e, false);
  EXPECT_DOUBLE_EQ(EdgeParameter(g.ps, arc, g.ps.PointAt(e)), 1.0);
  EXPECT_EQ(EdgeParameter(g.ps, arc, g.ps.PointAt(s)), 0.0);
  CSG_Edge full = CSG_Edge::Arc(c, s, s, false);
  EXPECT_EQ(EdgeParameter(g.ps, full, Pt{0, 0}), 0.0);  // straight below the centre
  EXPECT_NEAR(EdgeParameter(g.ps, full, Pt{0, 2}), 0.5, 1e-12);
}

TEST(EdgeGeometry, NearlyHorizontalEdgeGivesItsLeftEnd) {
  Geo g;
  CSG_Edge e = CSG_Edge::Segment(g.P(5, 1), g.P(2, 1 + 5e-11));
  for (double y : {0.0, 1.0, 7.0}) EXPECT_EQ(XAtY(g.ps, e, y), 2.0);
}

TEST(EdgeGeometry, ArcOutsideItsCircleHeightFails) {
  Geo g;
  CSG_Edge arc = CSG_Edge::Arc(g.P(0, 0), g.P(1, 0), g.P(0, 1), false);
  EXPECT_NEAR(XAtY(g.ps, arc, 0.5), std::sqrt(0.75), 1e-12);
  EXPECT_EQ(CodeOf([&] { XAtY(g.ps, arc, 1.5); }), 3);
}

std::vector<CSG_Edge> Loop(Geo& g, const std::vector<Pt>& pts) {
  std::vector<CSG_Edge> edges;
  std::vector<int32_t> h;
  for (const Pt& p : pts) h.push_back(g.P(p.x, p.y));
  for (size_t i = 0; i < h.size(); ++i) edges.push_back(CSG_Edge::Segment(h[i], h[(i + 1) % h.size()]));
  return edges;
}

TEST(EdgeGeometry, ContainsPointByAngleSum) {
  Geo g;
  std::vector<CSG_Edge> ccw = Loop(g, {{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  EXPECT_TRUE(ContainsPoint(g.ps, ccw, {1, 1}));
  EXPECT_FALSE(ContainsPoint(g.ps, ccw, {5, 1}));
  std::vector<CSG_Edge> cw = Loop(g, {{0, 0}, {0, 4}, {4, 4}, {4, 0}});
  EXPECT_EQ(CodeOf([&] { ContainsPoint(g.ps, cw, {1, 1}); }), 3);
  EXPECT_FALSE(ContainsPoint(g.ps, cw, {5, 1}));
}

TEST(EdgeGeometry, CircularSegmentCountsAsInside) {
  // Half disc: the chord from (1,0) to (-1,0) closed by the upper arc.
  Geo g;
  int32_t c = g.P(0, 0), r = g.P(1, 0), l = g.P(-1, 0);
  std::vector<CSG_Edge> half = {CSG_Edge::Arc(c, r, l, false), CSG_Edge::Segment(l, r)};
  EXPECT_TRUE(ContainsPoint(g.ps, half, {0, 0.9}));
  EXPECT_TRUE(ContainsPoint(g.ps, half, {0.5, 0.2}));
  EXPECT_FALSE(ContainsPoint(g.ps, half, {0, -0.2}));
  EXPECT_FALSE(ContainsPoint(g.ps, half, {0.9, 0.9}));
}

TEST(EdgeGeometry, AreaOfAHalfDisc) {
  Geo g;
  int32_t c = g.P(0, 0), r = g.P(1, 0), l = g.P(-1, 0);
  CSG_Edge arc = CSG_Edge::Arc(c, r, l, false), chord = CSG_Edge::Segment(l, r);
  const Pt o = g.ps.PointAt(r);
  EXPECT_NEAR(AreaTerm(g.ps, arc, o) + AreaTerm(g.ps, chord, o), kTruePi / 2, 1e-9);
  CSG_Edge back = arc;
  back.reverse();  // clockwise from l to r
  EXPECT_NEAR(AreaTerm(g.ps, back, o) + AreaTerm(g.ps, CSG_Edge::Segment(r, l), o), -kTruePi / 2, 1e-9);
}

// ---------------------------------------------------------------- intersections

struct Hits {
  std::vector<Record> a, b;
};

Hits Intersect(Geo& g, const CSG_Edge& e1, const CSG_Edge& e2) {
  Hits h;
  IntersectEdges(g.ps, e1, e2, h.a, h.b);
  return h;
}

TEST(Intersections, CasesRecordTheRightPoints) {
  struct Row {
    const char* name;
    std::function<std::pair<CSG_Edge, CSG_Edge>(Geo&)> edges;
    size_t count;
    std::vector<double> params1;  // on the first edge, in recording order
  };
  const Row rows[] = {
      {"crossing segments",
       [](Geo& g) {
         return std::pair{CSG_Edge::Segment(g.P(0, 0), g.P(2, 2)), CSG_Edge::Segment(g.P(0, 2), g.P(2, 0))};
       },
       1, {0.5}},
      {"shared end point",
       [](Geo& g) {
         int32_t m = g.P(1, 1);
         return std::pair{CSG_Edge::Segment(g.P(0, 0), m), CSG_Edge::Segment(m, g.P(2, 0))};
       },
       1, {1.0}},
      {"collinear overlap",
       [](Geo& g) {
         return std::pair{CSG_Edge::Segment(g.P(0, 0), g.P(4, 4)), CSG_Edge::Segment(g.P(2, 2), g.P(6, 6))};
       },
       2, {0.5, 1.0}},
      {"parallel apart",
       [](Geo& g) {
         return std::pair{CSG_Edge::Segment(g.P(0, 0), g.P(4, 4)), CSG_Edge::Segment(g.P(0, 1), g.P(4, 5))};
       },
       0, {}},
      {"boxes only touching",
       [](Geo& g) {
         return std::pair{CSG_Edge::Segment(g.P(0, 0), g.P(2, 2)), CSG_Edge::Segment(g.P(2, 1), g.P(3, 3))};
       },
       0, {}},
      {"segment through a circle, arc covering one crossing",
       [](Geo& g) {
         // Upper half arc from (1,0) to (-1,0); the segment x = 0.5 crosses at y = +-0.866.
         return std::pair{CSG_Edge::Segment(g.P(0.5, -2), g.P(0.5, 2)),
                          CSG_Edge::Arc(g.P(0, 0), g.P(1, 0), g.P(-1, 0), false)};
       },
       1, {(2 + std::sqrt(0.75)) / 4}},
      {"segment tangent to an arc",
       [](Geo& g) {
         // The line 3x + 4y = 25 touches the circle of radius 5 at (3,4).
         return std::pair{CSG_Edge::Segment(g.P(-1, 7), g.P(7, 1)),
                          CSG_Edge::Arc(g.P(0, 0), g.P(5, 0), g.P(0, 5), false)};
       },
       1, {0.5}},
      {"arcs of one circle",
       [](Geo& g) {
         int32_t c = g.P(0, 0);
         return std::pair{CSG_Edge::Arc(c, g.P(1, 0), g.P(-1, 0), false),
                          CSG_Edge::Arc(c, g.P(0, 1), g.P(0, -1), false)};
       },
       2, {}},
      {"concentric arcs",
       [](Geo& g) {
         int32_t c = g.P(0, 0);
         return std::pair{CSG_Edge::Arc(c, g.P(1, 0), g.P(-1, 0), false),
                          CSG_Edge::Arc(c, g.P(2, 0), g.P(-2, 0), false)};
       },
       0, {}},
      {"arcs crossing twice",
       [](Geo& g) {
         return std::pair{CSG_Edge::Arc(g.P(0, 0), g.P(1, 0), g.P(-1, 0), false),
                          CSG_Edge::Arc(g.P(1, 0), g.P(2, 0), g.P(0, 0), false)};
       },
       1, {}},  // only the upper crossing lies on both upper half arcs
  };
  for (const Row& r : rows) {
    Geo g;
    auto [e1, e2] = r.edges(g);
    Hits h = Intersect(g, e1, e2);
    ASSERT_EQ(h.a.size(), r.count) << r.name;
    ASSERT_EQ(h.b.size(), r.count) << r.name;
    for (size_t i = 0; i < r.params1.size(); ++i) EXPECT_NEAR(h.a[i].param, r.params1[i], 1e-9) << r.name;
    for (size_t i = 0; i < h.a.size(); ++i) EXPECT_EQ(h.a[i].point, h.b[i].point) << r.name;
  }
}

TEST(Intersections, SharedEndPointKeepsItsHandle) {
  Geo g;
  int32_t m = g.P(1, 1);
  Hits h = Intersect(g, CSG_Edge::Segment(g.P(0, 0), m), CSG_Edge::Segment(m, g.P(2, 0)));
  ASSERT_EQ(h.a.size(), 1u);
  EXPECT_EQ(h.a[0].point, m);
  EXPECT_EQ(h.b[0].param, 0.0);
}

TEST(Intersections, RecordsInRangeAreSortedPerEdge) {
  Geo g;
  CSG_IntersectionRegistry reg(g.ps);
  CSG_Edge base = CSG_Edge::Segment(g.P(0, 0), g.P(0, 10));
  base.id = 1;
  CSG_Edge up = CSG_Edge::Segment(g.P(-1, 7), g.P(1, 7));
  up.id = 2;
  CSG_Edge low = CSG_Edge::Segment(g.P(-1, 2), g.P(1, 2));
  low.id = 3;
  for (const CSG_Edge* e : {&base, &up, &low}) reg.RegisterEdge(*e);
  reg.RecordPair(up, base);
  reg.RecordPair(low, base);
  reg.SortRecords();
  std::vector<Record> out;
  EXPECT_EQ(reg.RecordsInRange(base, out), 2);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].param, 0.2, 1e-12);
  EXPECT_NEAR(out[1].param, 0.7, 1e-12);
}

// Held end points (recorded where an edge meets its neighbour) and listed
// crossings both count; a point recorded on another edge only does not.
TEST(Intersections, RecordedKnowsHeldEndPointsAndCrossings) {
  Geo g;
  CSG_IntersectionRegistry reg(g.ps);
  auto [corner, low, side] = g.CornerEdges();
  CSG_Edge cross = CSG_Edge::Segment(g.P(5, -1), g.P(5, 1));
  cross.id = 3;
  CSG_Edge apart = CSG_Edge::Segment(g.P(20, 20), g.P(30, 20));
  apart.id = 4;
  for (const CSG_Edge* e : {&low, &side, &cross, &apart}) reg.RegisterEdge(*e);
  // The later edge first, as the pair search records them.
  reg.RecordPair(side, low);
  reg.RecordPair(cross, low);
  reg.SortRecords();
  const int32_t at = g.P(5, 0);
  EXPECT_TRUE(reg.Recorded(low, corner));
  EXPECT_TRUE(reg.Recorded(side, corner));
  EXPECT_TRUE(reg.Recorded(low, at));
  EXPECT_TRUE(reg.Recorded(cross, at));
  EXPECT_FALSE(reg.Recorded(low, low.start()));
  EXPECT_FALSE(reg.Recorded(side, at));
  EXPECT_FALSE(reg.Recorded(side, side.end()));
  EXPECT_FALSE(reg.Recorded(apart, apart.start()));
  EXPECT_FALSE(reg.Recorded(cross, cross.start()));
}

// A held end point stays aside while every listed record of its edge sorts
// before it, and joins the list (in its place) once one sorts after it.
TEST(Intersections, HeldEndPointJoinsTheListOnlyWhereARecordSortsPastIt) {
  for (const double later : {0.5, 1.0}) {
    Geo g;
    CSG_IntersectionRegistry reg(g.ps);
    auto [corner, low, side] = g.CornerEdges();
    reg.RegisterEdge(low);
    reg.RegisterEdge(side);
    reg.RecordPair(side, low);  // the corner, held on both
    const int32_t other = g.P(4, 3);
    reg.AddRecord(low, other, later);  // recorded after the corner
    reg.SortRecords();
    std::vector<Record> out;
    reg.RecordsInRange(low, out);
    if (later < 1.0) {
      ASSERT_EQ(out.size(), 1u) << later;
      EXPECT_EQ(out[0].point, other);
    } else {
      // Equal parameters sort in the order recorded: the corner first.
      ASSERT_EQ(out.size(), 2u) << later;
      EXPECT_EQ(out[0].point, corner);
      EXPECT_EQ(out[1].point, other);
    }
    out.clear();
    reg.RecordsInRange(side, out);
    EXPECT_TRUE(out.empty()) << later;
  }
}

// Two segments that follow each other get the records the crossing of the
// two lines gives them, worked out in full by IntersectEdges: the shared
// point, its parameters 0 and 1, and their zeros signed alike (zero
// coordinates of either sign, a flat second segment, directions a little
// above and below the collinear tolerance, the neighbour before and after).
// The held records are brought into the list by records on either side of
// each edge's range, so RecordsInRange shows them.
TEST(Intersections, FollowingSegmentsRecordWhatTheCrossingGives) {
  struct Row {
    const char* name;
    Pt from, shared, to;
  };
  const Row rows[] = {
      {"right angle", {0, 0}, {10, 0}, {10, 10}},
      {"zeros of both signs", {-3, -0.0}, {-0.0, -0.0}, {0.0, 5}},
      {"zero shared point", {0.0, 4}, {0.0, 0.0}, {-2, -0.0}},
      {"nearly flat", {-2, 7 + 1e-11}, {1e-3, 7}, {4, -3}},
      {"turning the other way", {5, -1}, {2, 2}, {-1, -4}},
      {"just above the tolerance", {0, 0}, {1, 0}, {2, 2e-9}},
      {"just below the tolerance", {0, 0}, {1, 0}, {2, 5e-10}},
      {"collinear", {0, 0}, {1, 1}, {3, 3}},
  };
  auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
  auto sorted = [](std::vector<Record> r) {
    std::stable_sort(r.begin(), r.end(), [](const Record& a, const Record& b) { return a.param < b.param; });
    return r;
  };
  for (const Row& row : rows) {
    for (const bool neighbourFirst : {true, false}) {
      Geo g;
      const int32_t p = g.P(row.from.x, row.from.y), s = g.P(row.shared.x, row.shared.y);
      const int32_t t = g.P(row.to.x, row.to.y), other = g.P(50, 50);
      // The later edge first, as the pair search records them: the one
      // that starts at the shared point, or the one that ends there.
      CSG_Edge into = CSG_Edge::Segment(p, s), on = CSG_Edge::Segment(s, t);
      into.id = 1;
      on.id = 2;
      const CSG_Edge& e1 = neighbourFirst ? on : into;
      const CSG_Edge& e2 = neighbourFirst ? into : on;
      Hits full = Intersect(g, e1, e2);
      CSG_IntersectionRegistry reg(g.ps);
      reg.RegisterEdge(e1);
      reg.RegisterEdge(e2);
      reg.RecordPair(e1, e2, true);
      for (const CSG_Edge* e : {&e1, &e2}) {
        reg.AddRecord(*e, other, -1.0);
        reg.AddRecord(*e, other, 2.0);
      }
      reg.SortRecords();
      for (const auto& [e, expected] : {std::pair{&e1, sorted(full.a)}, std::pair{&e2, sorted(full.b)}}) {
        std::vector<Record> got;
        reg.RecordsInRange(*e, got);
        ASSERT_EQ(got.size(), expected.size()) << row.name << " " << neighbourFirst << " edge " << e->id;
        for (size_t k = 0; k < got.size(); ++k) {
          EXPECT_EQ(got[k].point, expected[k].point) << row.name << " " << neighbourFirst << " edge " << e->id;
          EXPECT_EQ(bits(got[k].param), bits(expected[k].param))
              << row.name << " " << neighbourFirst << " edge " << e->id << ": " << got[k].param << " against "
              << expected[k].param;
        }
      }
      EXPECT_FALSE(full.a.empty()) << row.name;
    }
  }
}

// A crossing that other edges found is shared with an edge it lies within
// the tolerance of, also where it lies just outside that edge's end-point
// box (beside a steep edge's upper end, on either side); one farther off
// than the tolerance is not.
TEST(Intersections, CrossingBesideASteepEdgesEndIsSharedWithinTheTolerance) {
  struct Case {
    double run;     // the edge rises by 10 over this run
    double offset;  // the crossing's distance from the edge's line, outwards
    bool shared;
  };
  for (const Case c : {Case{1, 5e-10, true}, Case{-1, 5e-10, true}, Case{1, -5e-10, true}, Case{1, 1.5e-9, false},
                       Case{-1, 1.5e-9, false}}) {
    Geo g;
    const double side = c.run > 0 ? 1 : -1, len = std::hypot(c.run, 10.0);
    // A little short of the upper end along the edge, then off its line.
    const Pt p{c.run - 1e-11 * c.run + c.offset * side * 10 / len, 10 - 1e-10 - c.offset * std::fabs(c.run) / len};
    std::vector<CSG_Contour> contours;
    contours.push_back(BuildContour(g.ps, {{g.P(0, 0), 1}, {g.P(c.run, 10), 1}, {g.P(-5 * side, 5), 1}, {0, 0}}, 0));
    // The crossing's own edges: one of them runs up through it.
    contours.push_back(
        BuildContour(g.ps, {{g.P(p.x, 5), 1}, {g.P(p.x, 15), 1}, {g.P(p.x + 3 * side, 10), 1}, {3, 0}}, 1));
    const int32_t firstCreated = g.ps.Size();
    const int32_t h = g.P(p.x, p.y);
    ASSERT_EQ(h, firstCreated);
    CSG_IntersectionRegistry reg(g.ps);
    std::vector<std::vector<CSG_Edge>> edges;
    for (const CSG_Contour& k : contours) {
      edges.push_back(k.Edges());
      for (const CSG_Edge& e : edges.back()) reg.RegisterEdge(e);
    }
    const CSG_Edge& steep = edges[0][0];
    ASSERT_EQ(steep.end(), 1);
    const double outside = side > 0 ? p.x - c.run : c.run - p.x;
    EXPECT_EQ(outside > 0, c.offset > 0) << c.run << " " << c.offset;
    reg.AddRecord(edges[1][0], h, (p.y - 5) / 10);
    reg.SortRecords();
    ShareCrossings(reg, g.ps, EdgeIndex(g.ps, contours), firstCreated);
    EXPECT_EQ(reg.Recorded(steep, h), c.shared) << c.run << " " << c.offset;
  }
}

// ---------------------------------------------------------------- contours

std::vector<CSG_Edge> EdgesOf(const CSG_Contour& c) { return c.Edges(); }

TEST(Contours, BuildFromVertexCodes) {
  CSG_PointStore ps;
  std::vector<int32_t> h;
  for (Pt p : {Pt{0, 0}, Pt{2, 0}, Pt{2, 2}, Pt{0, 2}, Pt{1, 2}}) h.push_back(ps.AddInputPoint(p.x, p.y));
  CSG_Contour square = BuildContour(ps, {{h[0], 1}, {h[1], 1}, {h[2], 1}, {h[3], 1}, {h[0], 0}}, 0);
  EXPECT_EQ(square.Count(), 4);
  // A clockwise arc from (2,2) over (1,2) to (0,2) is kept counter-clockwise, reversed.
  CSG_Contour arc = BuildContour(ps, {{h[0], 1}, {h[1], 1}, {h[2], 4}, {h[4], 4}, {h[3], 1}, {h[0], 0}}, 1);
  std::vector<CSG_Edge> e = EdgesOf(arc);
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[2].kind, kArc);
  EXPECT_EQ(e[2].start(), h[3]);
  EXPECT_EQ(e[2].end(), h[2]);
  EXPECT_FALSE(e[2].clockwise());
  EXPECT_EQ(arc.holeFlag, 1);
}

TEST(Contours, FullCircleBecomesFourQuarterArcs) {
  CSG_PointStore ps;
  int32_t s = ps.AddInputPoint(1, 0), c = ps.AddInputPoint(0, 0);
  CSG_Contour circle = BuildContour(ps, {{s, 5}, {c, 5}, {s, 0}}, 0);
  RemoveDegenerateEdges(ps, circle);
  ASSERT_EQ(circle.Count(), 1);
  ps.ChooseRotation();
  SplitArcsAtQuadrants(ps, circle);
  std::vector<CSG_Edge> e = EdgesOf(circle);
  ASSERT_EQ(e.size(), 4u);
  for (const CSG_Edge& q : e) EXPECT_NE(q.start(), q.end());
}

TEST(Contours, ArcIsCutAtTheQuadrantPointsItPasses) {
  struct Row {
    double from, to;  // degrees, counter-clockwise
    size_t pieces;
  } rows[] = {{10, 100, 2}, {10, 80, 1}, {0, 90, 1}, {-30, 200, 4}, {90, 270, 2}, {100, 10, 4}};
  for (const Row& r : rows) {
    Geo g;  // unrotated frame
    auto at = [&](double deg) { return g.P(std::cos(deg * kTruePi / 180), std::sin(deg * kTruePi / 180)); };
    CSG_Contour k;
    CSG_Edge arc = CSG_Edge::Arc(g.P(0, 0), at(r.from), at(r.to), false);
    arc.sourceId = 1;
    k.PushBack(arc);
    SplitArcsAtQuadrants(g.ps, k);
    std::vector<CSG_Edge> e = EdgesOf(k);
    EXPECT_EQ(e.size(), r.pieces) << r.from << ".." << r.to;
    // Pieces chain up from the start to the end (they are put at the front).
    std::set<int32_t> starts, ends;
    for (const CSG_Edge& x : e) {
      starts.insert(x.start());
      ends.insert(x.end());
      EXPECT_EQ(x.sourceId, 1);
    }
    EXPECT_TRUE(starts.count(arc.start()));
    EXPECT_TRUE(ends.count(arc.end()));
  }
}

TEST(Contours, VertexOnAnEdgeCutsIt) {
  CSG_PointStore ps;
  std::vector<int32_t> h;
  for (Pt p : {Pt{0, 0}, Pt{4, 0}, Pt{4, 4}, Pt{0, 4}, Pt{2, 0}, Pt{3, -1}, Pt{1, -1}})
    h.push_back(ps.AddInputPoint(p.x, p.y));
  CSG_Contour a = BuildContour(ps, {{h[0], 1}, {h[1], 1}, {h[2], 1}, {h[3], 1}, {h[0], 0}}, 0);
  CSG_Contour b = BuildContour(ps, {{h[4], 1}, {h[5], 1}, {h[6], 1}, {h[4], 0}}, 1);
  ps.ChooseRotation();
  CSG_Contour copyA = a.Copy(), copyB = b.Copy();
  SplitAtVertices(ps, a, copyB);
  EXPECT_EQ(a.Count(), 5);  // the bottom side is cut at (2,0)
  SplitAtVertices(ps, a, copyA);
  EXPECT_EQ(a.Count(), 5);  // its own vertices cut nothing
}

TEST(Contours, EdgeIsCutAtItsCrossingsInOrder) {
  CSG_PointStore ps;
  std::vector<int32_t> h;
  for (Pt p : {Pt{0, 0}, Pt{0, 10}, Pt{-1, 7}, Pt{1, 7}, Pt{-1, 2}, Pt{1, 2}, Pt{-1, 10}, Pt{1, 10}})
    h.push_back(ps.AddInputPoint(p.x, p.y));
  ps.ChooseRotation();
  CSG_IntersectionRegistry reg(ps);
  CSG_Contour c = BuildContour(ps, {{h[0], 1}, {h[1], 1}, {h[0], 0}}, 0);
  CSG_Edge up = CSG_Edge::Segment(h[2], h[3]), low = CSG_Edge::Segment(h[4], h[5]), top = CSG_Edge::Segment(h[6], h[7]);
  up.id = 101;
  low.id = 102;
  top.id = 103;
  const CSG_Edge base = c[c.First()];
  for (const CSG_Edge* e : {&base, static_cast<const CSG_Edge*>(&up), static_cast<const CSG_Edge*>(&low), static_cast<const CSG_Edge*>(&top)}) reg.RegisterEdge(*e);
  reg.RecordPair(up, base);
  reg.RecordPair(low, base);
  reg.RecordPair(top, base);  // touches the end point only
  reg.SortRecords();
  SplitAtIntersections(ps, reg, c);
  std::vector<CSG_Edge> e = EdgesOf(c);
  // First edge: three pieces, (0,0)-(0,2)-(0,7)-(0,10), then the way back.
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].start(), h[0]);
  EXPECT_EQ(e[0].end(), e[1].start());
  EXPECT_EQ(e[1].end(), e[2].start());
  EXPECT_EQ(e[2].end(), h[1]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e[i].sourceId, base.sourceId);
}

TEST(Contours, OrientationAndMergingOfResultPieces) {
  CSG_PointStore ps;
  std::vector<int32_t> h;
  for (Pt p : {Pt{0, 0}, Pt{1, 0}, Pt{2, 0}, Pt{2, 2}, Pt{0, 2}}) h.push_back(ps.AddInputPoint(p.x, p.y));
  ps.ChooseRotation();
  auto seg = [](int32_t a, int32_t b, int32_t source) {
    CSG_Edge e = CSG_Edge::Segment(a, b);
    e.sourceId = source;
    e.action = 1;
    return e;
  };
  auto build = [&](bool clockwise) {
    CSG_Contour c;
    std::vector<CSG_Edge> e = {seg(h[0], h[1], 7), seg(h[1], h[2], 7), seg(h[2], h[3], 8), seg(h[3], h[4], 9),
                               seg(h[4], h[0], 10)};
    if (clockwise)
      for (auto& x : e) x.action = 0;
    for (auto& x : e) c.PushBack(x);
    return c;
  };
  CSG_Contour ccw = build(false);
  ComputeOrientation(ps, ccw);
  // Orientation by action only turns edges up or down; this one keeps its
  // direction where the pieces already run that way.
  std::vector<Vertex> out;
  MergeSourcePieces(ps, ccw);
  EXPECT_EQ(ccw.Count(), 4);  // the two pieces of source 7 are one edge again
  WriteEntries(ps, ccw, out);
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(out.back().code, 0);
  EXPECT_EQ(out.back().point, out.front().point);
}

TEST(Contours, HoleFlagFollowsTheSignedArea) {
  CSG_PointStore ps;
  std::vector<int32_t> h;
  for (Pt p : {Pt{0, 0}, Pt{2, 0}, Pt{2, 2}, Pt{0, 2}}) h.push_back(ps.AddInputPoint(p.x, p.y));
  ps.ChooseRotation();
  for (bool ccw : {true, false}) {
    CSG_Contour c;
    for (int i = 0; i < 4; ++i) {
      int32_t a = h[ccw ? i : (4 - i) % 4], b = h[ccw ? (i + 1) % 4 : (3 - i + 4) % 4];
      CSG_Edge e = CSG_Edge::Segment(a, b);
      // Action matching the direction, so the orientation step keeps it.
      e.action = ps.PointAt(a).y < ps.PointAt(b).y ? 1 : 0;
      c.PushBack(e);
    }
    ComputeOrientation(ps, c);
    EXPECT_EQ(c.holeFlag, ccw ? 0 : 1);
  }
}

// ---------------------------------------------------------------- chains

TEST(Chains, BrokenChainsFailWithCodeTwo) {
  CSG_PointStore ps;
  int32_t a = ps.AddInputPoint(0, 0), b = ps.AddInputPoint(1, 1), c = ps.AddInputPoint(2, 3), d = ps.AddInputPoint(5, 0);
  ps.ChooseRotation();
  auto up = [&](int32_t s, int32_t e) {
    CSG_Edge x = CSG_Edge::Segment(s, e);
    x.action = 1;
    if (ps.PointAt(s).y > ps.PointAt(e).y) x.reverse();
    return x;
  };
  {
    CSG_ChainBuilder cb(ps);
    int32_t k = cb.NewChain();
    EXPECT_EQ(CodeOf([&] { cb.JoinChains(k, k); }), 2);
  }
  {
    CSG_ChainBuilder cb(ps);
    int32_t k = cb.NewChain();
    cb.AddToChain(k, up(a, b));
    EXPECT_EQ(CodeOf([&] { cb.AddToChain(k, up(c, d)); }), 2);
  }
  {
    // A chain whose link was never set must not be followed for ever.
    CSG_ChainBuilder cb(ps);
    int32_t k = cb.NewChain();
    cb.AddToChain(k, up(a, b));
    std::vector<CSG_Contour> out;
    EXPECT_EQ(CodeOf([&] { cb.EmitContours(out); }), 2);
  }
}

// ---------------------------------------------------------------- grouping

// A result contour through the points in order, oriented and measured.
CSG_Contour ResultLoop(Geo& g, const std::vector<Pt>& pts) {
  CSG_Contour c;
  for (const CSG_Edge& e : Loop(g, pts)) {
    CSG_Edge x = e;
    // The action that keeps the edge's direction when oriented.
    x.action = g.ps.PointAt(x.start()).y < g.ps.PointAt(x.end()).y ? 1 : 0;
    c.PushBack(x);
  }
  ComputeOrientation(g.ps, c);
  return c;
}

TEST(Grouping, HoleStartingOnTheOuterBoundaryIsAssigned) {
  // The hole's first vertex (5,5) lies on the outer triangle's long side,
  // where the angle sum is off by half a turn: it would miss the hole.
  Geo g;
  std::vector<CSG_Contour> result;
  result.push_back(ResultLoop(g, {{0, 0}, {10, 0}, {0, 10}}));
  result.push_back(ResultLoop(g, {{5, 5}, {4, 3}, {2, 2}, {3, 4}}));
  ASSERT_EQ(result[0].holeFlag, 0);
  ASSERT_EQ(result[1].holeFlag, 1);
  const Pt first = g.ps.PointAt(result[1][result[1].First()].start());
  EXPECT_FALSE(ContainsPoint(g.ps, result[0].Edges(), first));
  std::vector<ResultGroup> groups = GroupContours(g.ps, result);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].holes, std::vector<int32_t>{1});
}

TEST(Grouping, HoleGoesToItsInnermostOuterContourOnly) {
  Geo g;
  std::vector<CSG_Contour> result;
  result.push_back(ResultLoop(g, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}));      // hole in the island
  result.push_back(ResultLoop(g, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));  // frame
  result.push_back(ResultLoop(g, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}));      // island
  result.push_back(ResultLoop(g, {{1, 1}, {1, 9}, {9, 9}, {9, 1}}));      // hole in the frame
  result.push_back(ResultLoop(g, {{20, 20}, {20, 21}, {21, 21}, {21, 20}}));  // hole in nothing
  std::vector<ResultGroup> groups = GroupContours(g.ps, result);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].outer, 1);
  EXPECT_EQ(groups[0].holes, std::vector<int32_t>{3});
  EXPECT_EQ(groups[1].outer, 2);
  EXPECT_EQ(groups[1].holes, std::vector<int32_t>{0});
}

// With one outer contour, a hole goes to it only where the outer contour
// encloses it and is larger: one beside it, one around it, one in a notch
// of it and one whose box lies within its box but in the notch are
// dropped; without an outer contour nothing is kept, without holes every
// outer contour is its own group.
TEST(Grouping, HolesOfTheOnlyOuterContour) {
  const std::vector<Pt> outer{{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}};  // notched
  const std::vector<Pt> inside{{1, 1}, {1, 3}, {3, 3}, {3, 1}};
  const std::vector<Pt> inNotch{{4.5, 6}, {4.5, 8}, {5.5, 8}, {5.5, 6}};
  const std::vector<Pt> beside{{20, 1}, {20, 3}, {22, 3}, {22, 1}};
  const std::vector<Pt> around{{-1, -1}, {-1, 11}, {15, 11}, {15, -1}};  // inner point (7, 5)
  const std::vector<Pt> inRight{{7, 5}, {7, 9}, {9, 9}, {9, 5}};
  struct Case {
    std::vector<std::vector<Pt>> loops;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> groups;
  };
  const Case cases[] = {
      {{inside, outer, inNotch, beside, around, inRight}, {{1, {0, 5}}}},
      {{inNotch, beside}, {}},
      {{outer, {{20, 0}, {30, 0}, {30, 10}, {20, 10}}}, {{0, {}}, {1, {}}}},
      {{outer, inRight, inside}, {{0, {1, 2}}}},
  };
  for (size_t k = 0; k < std::size(cases); ++k) {
    Geo g;
    std::vector<CSG_Contour> result;
    for (const auto& loop : cases[k].loops) result.push_back(ResultLoop(g, loop));
    const std::vector<ResultGroup> groups = GroupContours(g.ps, result);
    ASSERT_EQ(groups.size(), cases[k].groups.size()) << k;
    for (size_t i = 0; i < groups.size(); ++i) {
      EXPECT_EQ(groups[i].outer, cases[k].groups[i].first) << k;
      EXPECT_EQ(groups[i].holes, cases[k].groups[i].second) << k;
    }
  }
}

// ---------------------------------------------------------------- faster forms

// The plain pairwise stage: every contour against every copy, every pair of
// edges in order, every event walking the whole status.
void PlainBooleanStage(CSG_PointStore& ps, std::vector<CSG_Contour>& input, std::vector<CSG_Contour>& result) {
  ps.ChooseRotation();
  CSG_IntersectionRegistry reg(ps);
  for (CSG_Contour& c : input) SplitArcsAtQuadrants(ps, c);
  std::vector<CSG_Contour> copies;
  for (const CSG_Contour& c : input) copies.push_back(c.Copy());
  for (CSG_Contour& a : input)
    for (const CSG_Contour& b : copies) SplitAtVertices(ps, a, b);
  std::vector<std::vector<CSG_Edge>> edges;
  for (const CSG_Contour& c : input) {
    edges.push_back(c.Edges());
    for (const CSG_Edge& e : edges.back()) reg.RegisterEdge(e);
  }
  const int32_t firstCreated = ps.Size();
  for (size_t c = 0; c < edges.size(); ++c) {
    for (size_t j = 0; j < edges[c].size(); ++j)
      for (size_t i = 0; i < j; ++i) reg.RecordPair(edges[c][j], edges[c][i]);
    for (size_t j = 0; j < edges[c].size(); ++j)
      for (size_t d = 0; d < c; ++d)
        for (const CSG_Edge& f : edges[d]) reg.RecordPair(edges[c][j], f);
  }
  reg.SortRecords();
  ShareCrossings(reg, ps, EdgeIndex(ps, input), firstCreated);
  std::vector<CSG_Contour> working;
  for (const CSG_Contour& c : input) {
    working.push_back(c.Copy());
    SplitAtIntersections(ps, reg, working.back());
    RemoveDegenerateEdges(ps, working.back());
  }
  Sweep(ps, working, result, false);
}

struct StageRun {
  int32_t code = 0;
  std::vector<std::vector<CSG_Edge>> contours;
  std::vector<Pt> created;
};

StageRun RunStage(const std::vector<std::vector<Vertex>>& lists, const std::vector<Pt>& pts, bool plain) {
  StageRun r;
  CSG_PointStore ps(100);
  for (const Pt& p : pts) ps.AddInputPoint(p.x, p.y);
  std::vector<CSG_Contour> input;
  for (size_t k = 0; k < lists.size(); ++k) {
    input.push_back(BuildContour(ps, lists[k], k == 0 ? 0 : 1));
    RemoveDegenerateEdges(ps, input.back());
  }
  std::vector<CSG_Contour> result;
  try {
    if (plain) PlainBooleanStage(ps, input, result);
    else BooleanStage(ps, input, result);
  } catch (const CSG_Exception& e) {
    r.code = e.code;
  }
  for (const CSG_Contour& c : result) r.contours.push_back(c.Edges());
  r.created = ps.CreatedPoints();
  return r;
}

TEST(FasterForms, GiveTheSameContoursAndPointsAsThePairwiseForms) {
  // Squares on a small integer grid (shared corners, overlapping sides) and
  // circles: the cut points, their numbering and the chains must agree.
  for (int seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pos(0, 6), size(1, 3);
    std::vector<Pt> pts;
    std::vector<std::vector<Vertex>> lists;
    auto square = [&](double x, double y, double s) {
      int32_t base = static_cast<int32_t>(pts.size());
      pts.insert(pts.end(), {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
      lists.push_back({{base, 1}, {base + 1, 1}, {base + 2, 1}, {base + 3, 1}, {base, 0}});
    };
    square(0.5, 0.5, 7);
    for (int k = 0; k < 2 + seed % 5; ++k) {
      if (rng() % 3 == 0) {
        int32_t base = static_cast<int32_t>(pts.size());
        double cx = pos(rng) + 0.5, cy = pos(rng), r = size(rng) * 0.7;
        pts.insert(pts.end(), {{cx + r, cy}, {cx, cy}});
        lists.push_back({{base, 5}, {base + 1, 5}, {base, 0}});
      } else {
        square(pos(rng), pos(rng), size(rng));
      }
    }
    // Point handles: the store merges equal points, so map indices first.
    CSG_PointStore map(100);
    std::vector<int32_t> handle;
    for (const Pt& p : pts) handle.push_back(map.AddInputPoint(p.x, p.y));
    for (auto& l : lists)
      for (Vertex& v : l) v.point = handle[v.point];
    StageRun fast = RunStage(lists, pts, false), plain = RunStage(lists, pts, true);
    ASSERT_EQ(fast.code, plain.code) << seed;
    ASSERT_EQ(fast.contours.size(), plain.contours.size()) << seed;
    for (size_t c = 0; c < fast.contours.size(); ++c) {
      ASSERT_EQ(fast.contours[c].size(), plain.contours[c].size()) << seed;
      for (size_t i = 0; i < fast.contours[c].size(); ++i) {
        EXPECT_EQ(fast.contours[c][i].start(), plain.contours[c][i].start()) << seed;
        EXPECT_EQ(fast.contours[c][i].end(), plain.contours[c][i].end()) << seed;
      }
    }
    ASSERT_EQ(fast.created.size(), plain.created.size()) << seed;
    for (size_t i = 0; i < fast.created.size(); ++i) {
      EXPECT_EQ(fast.created[i].x, plain.created[i].x) << seed;
      EXPECT_EQ(fast.created[i].y, plain.created[i].y) << seed;
    }
  }
}

// The pair search's grid, handed over from the vertex cuts or built anew,
// lists for every edge each earlier edge whose box meets its own, as a scan
// of all pairs finds them. Worked in the caller's frame (no rotation), where
// a straight side stays straight and pieces can leave its widened box.
std::vector<std::pair<int32_t, int32_t>> PairsThroughTheGrid(const EdgeIndex& index) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t j = 0; j < static_cast<int32_t>(index.boxes.size()); ++j) {
    std::set<int32_t> found;
    const Box& bj = index.boxes[j];
    index.grid.Query(bj, [&](int32_t i) {
      const Box& bi = index.boxes[i];
      if (i < j && !(bj.x1 < bi.x0 || bj.x0 > bi.x1 || bj.y1 < bi.y0 || bj.y0 > bi.y1)) found.insert(i);
    });
    for (int32_t i : found) pairs.emplace_back(j, i);
  }
  return pairs;
}

std::vector<std::pair<int32_t, int32_t>> PairsByScan(const EdgeIndex& index) {
  std::vector<std::pair<int32_t, int32_t>> pairs;
  for (int32_t j = 0; j < static_cast<int32_t>(index.boxes.size()); ++j)
    for (int32_t i = 0; i < j; ++i) {
      const Box& bj = index.boxes[j];
      const Box& bi = index.boxes[i];
      if (!(bj.x1 < bi.x0 || bj.x0 > bi.x1 || bj.y1 < bi.y0 || bj.y0 > bi.y1)) pairs.emplace_back(j, i);
    }
  return pairs;
}

struct CutRun {
  bool handedOver = false;
  bool gridless = false;
  int32_t edges = 0;
  std::vector<std::pair<int32_t, int32_t>> grid, scan;
};

// Few edges go without a grid: with `padded`, sixteen unit squares far off
// the rings come after them, enough edges for the grids.
constexpr int32_t kPadEdges = 16 * 4;

CutRun CutAndPair(std::vector<std::vector<Pt>> rings, bool padded = true) {
  if (padded)
    for (int k = 0; k < 16; ++k) {
      const double x = 30 + 3 * (k % 4), y = 30 + 3 * (k / 4);
      rings.push_back({{x, y}, {x + 1, y}, {x + 1, y + 1}, {x, y + 1}});
    }
  CutRun r;
  CSG_PointStore ps(100);
  std::vector<CSG_Contour> input;
  for (size_t k = 0; k < rings.size(); ++k) {
    std::vector<Vertex> v;
    for (const Pt& p : rings[k]) v.push_back({ps.AddInputPoint(p.x, p.y), 1});
    v.push_back({v[0].point, 0});
    input.push_back(BuildContour(ps, v, k == 0 ? 0 : 1));
  }
  CutGrid cuts;
  SplitAllAtVertices(ps, input, &cuts);
  r.handedOver = cuts.usable;
  const EdgeIndex index(ps, input, &cuts);
  r.edges = static_cast<int32_t>(index.edges.size()) - (padded ? kPadEdges : 0);
  r.gridless = index.gridless;
  r.grid = PairsThroughTheGrid(index);
  r.scan = PairsByScan(index);
  return r;
}

TEST(FasterForms, PairSearchGridFindsEveryMeetingPairWithOrWithoutTheCutsGrid) {
  // Vertices creeping off the rectangle's bottom side, each within the
  // tolerance of the piece before: the last piece leaves the side's widened
  // box, so the index builds a grid of its own.
  const std::vector<Pt> rect{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  CutRun creeping = CutAndPair({rect, {{3, 0.9e-9}, {3.01, 1.8e-9}, {3.02, 2.7e-9}, {3.01, 5}}});
  EXPECT_FALSE(creeping.handedOver);
  EXPECT_EQ(creeping.edges, 4 + 3 + 4);  // the bottom side in four pieces
  EXPECT_EQ(creeping.grid, creeping.scan);
  // Squares apart from each other and from the rectangle's sides: no vertex
  // cuts anything, every edge stays whole and the cuts' grid serves.
  CutRun apart = CutAndPair({rect, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, {{4, 1.5}, {6.5, 1.5}, {6.5, 4}, {4, 4}},
                             {{2, 5}, {9, 5}, {9, 9.5}, {2, 9.5}}});
  EXPECT_TRUE(apart.handedOver);
  EXPECT_EQ(apart.edges, 4 * 4);
  EXPECT_EQ(apart.grid, apart.scan);
  EXPECT_FALSE(apart.scan.empty());
  // The same squares alone are few edges: neither search makes a grid.
  CutRun few = CutAndPair({rect, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, {{4, 1.5}, {6.5, 1.5}, {6.5, 4}, {4, 4}},
                           {{2, 5}, {9, 5}, {9, 9.5}, {2, 9.5}}},
                          false);
  EXPECT_FALSE(few.handedOver);
  EXPECT_TRUE(few.gridless);
  EXPECT_TRUE(few.grid.empty());
  EXPECT_FALSE(creeping.gridless);
  // Squares sharing sides and corners on a small grid: cut pieces stay on
  // their sides, the cuts' grid serves.
  int handedOver = 0;
  for (int seed = 1; seed <= 30; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pos(0, 6), size(1, 3);
    std::vector<std::vector<Pt>> rings{{{0.5, 0.5}, {7.5, 0.5}, {7.5, 7.5}, {0.5, 7.5}}};
    for (int k = 0; k < 3 + seed % 4; ++k) {
      const double x = pos(rng), y = pos(rng), s = size(rng);
      rings.push_back({{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}});
    }
    CutRun run = CutAndPair(rings);
    handedOver += run.handedOver ? 1 : 0;
    EXPECT_EQ(run.grid, run.scan) << seed;
  }
  EXPECT_EQ(handedOver, 30);
}

TEST(FasterForms, FewEdgesAreCutByVerticesJustOffTheirBoxes) {
  // A unit square and a second one whose vertices lie off a side of the
  // first, beyond its box but within the tolerance (or beyond that too),
  // alone or after triangles far off: up to sixteen contours, and more.
  const std::vector<Pt> unit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  auto right = [](double gap) {
    return std::vector<Pt>{{1 + gap, 0.25}, {2, 0.25}, {2, 0.75}, {1 + gap, 0.75}};
  };
  auto below = [](double gap) {
    return std::vector<Pt>{{0.25, -1}, {0.75, -1}, {0.75, -gap}, {0.25, -gap}};
  };
  struct Case {
    const char* name;
    std::vector<Pt> other;
    int triangles;
    int32_t edges;  // besides the triangles'
  };
  const std::vector<Case> cases{
      {"right, within", right(3e-10), 0, 4 + 2 + 4},
      {"below, within", below(3e-10), 0, 4 + 2 + 4},
      {"right, beyond", right(5e-9), 0, 4 + 4},
      {"right, within, sixteen contours", right(3e-10), 14, 4 + 2 + 4},
      {"below, within, seventeen contours", below(3e-10), 15, 4 + 2 + 4},
      {"right, beyond, seventeen contours", right(5e-9), 15, 4 + 4},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<Pt>> rings{unit};
    for (int k = 0; k < c.triangles; ++k) {
      const double x = 10 + 2 * k;
      rings.push_back({{x, 10}, {x + 1, 10}, {x, 11}});
    }
    // The square comes last, after the triangles.
    rings.push_back(c.other);
    const CutRun run = CutAndPair(rings, false);
    EXPECT_TRUE(run.gridless) << c.name;
    EXPECT_EQ(run.edges, c.edges + 3 * c.triangles) << c.name;
  }
}

}  // namespace
