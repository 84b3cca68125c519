// The area of every result equals the subject's area minus the union of the
// cutters, computed independently by Clipper and Boost.Geometry on the same
// contours with their arcs flattened finely.

#include <gtest/gtest.h>

#include "tests/support/BoostPlanTypes.h"
#include <clipper.hpp>

#include <cmath>
#include <random>
#include <string>

#include "ClipTestSupport.h"
#include "DigestBook.h"

using namespace cliptest;

namespace {

constexpr double kScale = 1e7;

// One contour as the test builds it: corners and, per edge, an optional arc.
struct Shape {
  struct Edge {
    double x, y;     // start corner
    int code = 1;    // 1 straight, 3 ccw arc, 4 cw arc
    double cx = 0, cy = 0;
  };
  std::vector<Edge> edges;
  bool circle = false;
  double cx = 0, cy = 0, r = 0;
};

void Emit(Input& in, const Shape& s) {
  if (s.circle) {
    in.Circle(s.cx, s.cy, s.r);
    return;
  }
  int32_t first = in.Point(s.edges[0].x, s.edges[0].y);
  for (size_t i = 0; i < s.edges.size(); ++i) {
    const auto& e = s.edges[i];
    int32_t p = i == 0 ? first : in.Point(e.x, e.y);
    in.Add(e.code, p);
    if (e.code != 1) in.Add(e.code, in.Point(e.cx, e.cy));
  }
  in.Add(0, first);
}

ClipperLib::Path Flatten(const Shape& s) {
  ClipperLib::Path path;
  auto put = [&](double x, double y) {
    path.push_back({static_cast<ClipperLib::cInt>(std::llround(x * kScale)),
                    static_cast<ClipperLib::cInt>(std::llround(y * kScale))});
  };
  auto arc = [&](double sx, double sy, double cx, double cy, double sweep) {
    double r = std::hypot(sx - cx, sy - cy), a0 = std::atan2(sy - cy, sx - cx);
    int steps = std::max(8, static_cast<int>(std::fabs(sweep) / 0.002));
    for (int k = 0; k < steps; ++k) {
      double a = a0 + sweep * k / steps;
      put(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  };
  if (s.circle) {
    arc(s.cx + s.r, s.cy, s.cx, s.cy, 2 * kPiTrue);
    return path;
  }
  for (size_t i = 0; i < s.edges.size(); ++i) {
    const auto& e = s.edges[i];
    const auto& n = s.edges[(i + 1) % s.edges.size()];
    if (e.code == 1) {
      put(e.x, e.y);
      continue;
    }
    double a0 = std::atan2(e.y - e.cy, e.x - e.cx), a1 = std::atan2(n.y - e.cy, n.x - e.cx);
    double sweep = a1 - a0;
    if (e.code == 3 && sweep <= 0) sweep += 2 * kPiTrue;
    if (e.code == 4 && sweep >= 0) sweep -= 2 * kPiTrue;
    arc(e.x, e.y, e.cx, e.cy, sweep);
  }
  return path;
}

// Each contour's inside is taken by parity on its own; the cutters' insides are
// then united and taken away from the subject's.
double ClipperArea(const std::vector<Shape>& shapes) {
  using namespace ClipperLib;
  auto normalised = [](const Path& p) {
    Clipper c;
    Paths out;
    c.AddPath(p, ptSubject, true);
    c.Execute(ctUnion, out, pftEvenOdd, pftEvenOdd);
    return out;
  };
  Paths subject = normalised(Flatten(shapes[0]));
  Paths cutters;
  for (size_t i = 1; i < shapes.size(); ++i) {
    Paths n = normalised(Flatten(shapes[i]));
    cutters.insert(cutters.end(), n.begin(), n.end());
  }
  Clipper c;
  c.AddPaths(subject, ptSubject, true);
  c.AddPaths(cutters, ptClip, true);
  Paths out;
  c.Execute(ctDifference, out, pftNonZero, pftNonZero);
  double a = 0;
  for (const Path& p : out) a += Area(p);
  return a / (kScale * kScale);
}

// Same with Boost.Geometry, which needs simple contours: NaN when one is not.
double BoostArea(const std::vector<Shape>& shapes) {
  auto poly = [](const Shape& s) {
    BPolygon p;
    for (const ClipperLib::IntPoint& q : Flatten(s))
      bg::append(p.outer(), BPoint(static_cast<double>(q.X) / kScale, static_cast<double>(q.Y) / kScale));
    bg::correct(p);
    return p;
  };
  for (const Shape& s : shapes)
    if (!bg::is_valid(poly(s))) return std::nan("");
  BMulti cutters;
  for (size_t i = 1; i < shapes.size(); ++i) {
    BMulti next;
    bg::union_(cutters, poly(shapes[i]), next);
    cutters = std::move(next);
  }
  BMulti region;
  bg::difference(poly(shapes[0]), cutters, region);
  return bg::area(region);
}

Shape Star(std::mt19937& rng, double cx, double cy, double rmin, double rmax, int n, double arcShare) {
  std::uniform_real_distribution<double> u(0, 1);
  Shape s;
  std::vector<double> angles;
  for (int i = 0; i < n; ++i) angles.push_back(u(rng) * 2 * kPiTrue);
  std::sort(angles.begin(), angles.end());
  for (double a : angles) {
    double r = rmin + (rmax - rmin) * u(rng);
    s.edges.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  for (size_t i = 0; i < s.edges.size(); ++i) {
    if (u(rng) >= arcShare) continue;
    auto& e = s.edges[i];
    const auto& nx = s.edges[(i + 1) % s.edges.size()];
    double dx = nx.x - e.x, dy = nx.y - e.y, len = std::hypot(dx, dy);
    if (len < 1e-3) continue;
    // Centre well off the chord, so the arc is a shallow one: left of the
    // edge with a counter-clockwise arc (bulging outwards), right of it with
    // a clockwise arc (bulging inwards).
    double t = (0.6 + 1.5 * u(rng)) * len;
    bool outward = u(rng) < 0.5;
    double side = outward ? 1 : -1;
    e.code = outward ? 3 : 4;
    e.cx = (e.x + nx.x) / 2 - dy / len * t * side;
    e.cy = (e.y + nx.y) / 2 + dx / len * t * side;
  }
  return s;
}

Shape Rect(double x0, double y0, double x1, double y1) {
  Shape s;
  s.edges = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  return s;
}

Shape Circle(double cx, double cy, double r) {
  Shape s;
  s.circle = true;
  s.cx = cx;
  s.cy = cy;
  s.r = r;
  return s;
}

void Reverse(Shape& s) {
  if (s.circle || s.edges.empty()) return;
  // Reversing a contour reverses each arc too; the arc of edge i then
  // starts at corner i + 1.
  std::vector<Shape::Edge> r;
  const size_t n = s.edges.size();
  for (size_t k = 0; k < n; ++k) {
    size_t i = (n - k) % n;             // corner i becomes the k-th start
    const auto& before = s.edges[(i + n - 1) % n];  // edge that ended at corner i
    Shape::Edge e{s.edges[i].x, s.edges[i].y};
    if (before.code != 1) {
      e.code = before.code == 3 ? 4 : 3;
      e.cx = before.cx;
      e.cy = before.cy;
    }
    r.push_back(e);
  }
  s.edges = r;
}

// Structural checks on a result: indices in range, closed contours, outer
// contours counter-clockwise and holes clockwise.
void CheckStructure(const Output& o) {
  ASSERT_GE(o.pointCount, 0);
  for (int32_t i = 0; i < o.edgeCount; ++i) {
    if (o.entries[i].code != -1) {
      ASSERT_LT(o.entries[i].point, o.pointCount);
    }
  }
  for (const Group& g : o.groups) {
    ASSERT_FALSE(g.outer.entries.empty());
    EXPECT_EQ(g.outer.entries.front().point, g.outer.entries.back().point);
    if (g.outer.entries[0].code != 5) {
      EXPECT_GT(ContourArea(g.outer, o.points), 0);
    }
    for (const Contour& h : g.holes) {
      EXPECT_EQ(h.entries.front().point, h.entries.back().point);
      if (h.entries[0].code != 5) {
        EXPECT_LT(ContourArea(h, o.points), 0);
      }
    }
  }
}

struct Scenario {
  std::vector<Shape> shapes;
};

Scenario RandomScenario(std::mt19937& rng, bool arcs) {
  std::uniform_real_distribution<double> u(0, 1);
  Scenario sc;
  sc.shapes.push_back(Star(rng, 50, 50, 20, 45, 5 + static_cast<int>(u(rng) * 10), arcs ? 0.4 : 0.0));
  if (u(rng) < 0.3) Reverse(sc.shapes[0]);
  int cutters = 1 + static_cast<int>(u(rng) * 6);
  for (int k = 0; k < cutters; ++k) {
    double x = 10 + 80 * u(rng), y = 10 + 80 * u(rng), r = 3 + 20 * u(rng);
    double pick = u(rng);
    Shape s;
    if (pick < 0.35) {
      // The draws are named so that their order does not depend on the
      // compiler's order of evaluating arguments.
      const double right = 0.3 + u(rng), below = 0.3 + u(rng);
      s = Rect(x - r, y - r * below, x + r * right, y + r);
    } else if (pick < 0.55 && arcs) {
      s = Circle(x, y, r);
    } else {
      s = Star(rng, x, y, r * 0.4, r, 3 + static_cast<int>(u(rng) * 6), arcs ? 0.5 : 0.0);
    }
    if (u(rng) < 0.5) Reverse(s);
    sc.shapes.push_back(s);
  }
  return sc;
}

void ExpectAreaMatches(const Scenario& sc, int seed, int* withBoost = nullptr) {
  Input in;
  for (const Shape& s : sc.shapes) Emit(in, s);
  Output o = Clip(in);
  static const DigestBook book;
  book.Check("oracle/" + std::to_string(seed), ResultDigest(o));
  ASSERT_EQ(o.code, 0) << "seed " << seed;
  CheckStructure(o);
  double expected = ClipperArea(sc.shapes);
  double tol = 2e-4 + 1e-5 * std::fabs(expected);
  EXPECT_NEAR(ResultArea(o), expected, tol) << "seed " << seed;
  if (withBoost) {
    double boost = BoostArea(sc.shapes);
    if (!std::isnan(boost)) {
      EXPECT_NEAR(ResultArea(o), boost, tol) << "seed " << seed;
      ++*withBoost;
    }
  }
}

TEST(Oracle, StraightEdgedInputsMatchClipperAndBoostGeometry) {
  int boostCompared = 0;
  for (int seed = 1; seed <= 150; ++seed) {
    std::mt19937 rng(seed);
    ExpectAreaMatches(RandomScenario(rng, false), seed, &boostCompared);
  }
  EXPECT_GT(boostCompared, 100);
}

TEST(Oracle, InputsWithArcsMatchClipper) {
  for (int seed = 1001; seed <= 1250; ++seed) {
    std::mt19937 rng(seed);
    ExpectAreaMatches(RandomScenario(rng, true), seed);
  }
}

TEST(Oracle, SquaresOnAGridSharingEdgesAndCornersMatchClipper) {
  // Cutters on integer positions touch, share edges and corners, and overlap
  // along whole sides: the degenerate cases of the sweep.
  for (int seed = 2001; seed <= 2150; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pos(0, 8), size(1, 4);
    Scenario sc;
    sc.shapes.push_back(Rect(1, 1, 9, 9));
    int cutters = 1 + seed % 7;
    for (int k = 0; k < cutters; ++k) {
      int x = pos(rng), y = pos(rng);
      const int h = size(rng), w = size(rng);
      Shape s = Rect(x, y, x + w, y + h);
      if (rng() % 2) Reverse(s);
      sc.shapes.push_back(s);
    }
    ExpectAreaMatches(sc, seed);
  }
}

TEST(Oracle, CirclesAndSquaresOnAGridTouchingEachOtherMatchClipper) {
  // Circles tangent to sides, sides shared by several contours, circle
  // centres on corners and on other circles: the inputs where crossings found
  // by one pair must also cut a third edge, and where events share a height.
  for (int seed = 3001; seed <= 3400; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pos(0, 8), size(1, 4);
    Scenario sc;
    sc.shapes.push_back(seed % 3 == 0 ? Circle(5, 5, 4) : Rect(1, 1, 9, 9));
    int cutters = 1 + seed % 6;
    for (int k = 0; k < cutters; ++k) {
      if (rng() % 2) {
        int x = pos(rng), y = pos(rng);
        const int h = size(rng), w = size(rng);
        Shape s = Rect(x, y, x + w, y + h);
        if (rng() % 2) Reverse(s);
        sc.shapes.push_back(s);
      } else {
        double cx = pos(rng), cy = pos(rng);
        const int d = size(rng);
        const double r = d * 0.5 * (1 + rng() % 2);
        sc.shapes.push_back(Circle(cx, cy, r));
      }
    }
    ExpectAreaMatches(sc, seed);
  }
}

}  // namespace
