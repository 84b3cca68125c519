// Where a horizontal line or a horizontal plane crosses an outline: the
// scan line's stretches inside a polygon against Boost.Geometry's
// intersection of the polygon with the line, the vertex rules, arcs, the
// plane cut's sorting and the 200-point table.
#include "kernel/outline_cuts.h"

#include "geom/UmrissIterator.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/multi_linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgLine = bg::model::linestring<BgPoint>;
using BgLines = bg::model::multi_linestring<BgLine>;

// Contours of points that repeat their start, with straight segments, or an
// arc (kind 2 counter-clockwise, 4 clockwise) into a point whose centre is
// given.
struct Step {
  Step() = default;
  Step(const Punkt3D& point, int32_t k = 1, const Punkt3D& c = Punkt3D()) : p(point), kind(k), centre(c) {}
  Punkt3D p;
  int32_t kind = 1;
  Punkt3D centre;
};
using Contour = std::vector<Step>;

class Contours : public UmrissIterator {
 public:
  explicit Contours(std::vector<Contour> contours) : contours_(std::move(contours)) {}
  void Reset() override { contour_ = 0; }
  int32_t NextRegion(Punkt3D& start, int32_t& kind) override {
    if (contour_ >= contours_.size()) return 0;
    start = contours_[contour_][0].p;
    kind = 1;
    step_ = 1;
    return 1;
  }
  int32_t NextLine(int32_t& kind) override {
    if (step_ >= contours_[contour_].size()) {
      ++contour_;
      return 0;
    }
    at_ = contours_[contour_][step_++];
    kind = at_.kind;
    return 1;
  }
  void GetPoint(Punkt3D& end) override { end = at_.p; }
  void GetArc(Punkt3D& end, Punkt3D& centre) override {
    end = at_.p;
    centre = at_.centre;
  }

 private:
  std::vector<Contour> contours_;
  std::size_t contour_ = 0, step_ = 0;
  Step at_;
};

Contour Closed(std::initializer_list<std::pair<double, double>> corners, double z = 0.0) {
  Contour c;
  for (const auto& [x, y] : corners) c.push_back({Punkt3D(x, y, z)});
  c.push_back(c.front());
  return c;
}

std::vector<Vektor2> Results() {
  Vektor2* r = nullptr;
  int32_t n = 0;
  USchnitt::GetResults(r, n);
  return std::vector<Vektor2>(r, r + n);
}

std::vector<double> Xs() {
  std::vector<double> xs;
  for (const Vektor2& v : Results()) xs.push_back(v.x);
  return xs;
}

}  // namespace

TEST(OutlineCuts, ScanLineStretchesMatchBoostGeometry) {
  // A star with a hole: vertices at many heights, some on the scan lines.
  std::vector<std::pair<double, double>> star;
  for (int i = 0; i < 14; ++i) {
    const double a = i * 3.141592653589793 / 7, r = i % 2 ? 3.0 : 7.0;
    star.emplace_back(std::round(10 * r * std::cos(a)) / 10, std::round(10 * r * std::sin(a)) / 10);
  }
  Contour outer;
  BgPolygon polygon;
  for (const auto& [x, y] : star) {
    outer.push_back({Punkt3D(x, y, 0)});
    bg::append(polygon.outer(), BgPoint(x, y));
  }
  outer.push_back(outer.front());
  const Contour hole = Closed({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
  polygon.inners().resize(1);
  for (const Step& s : hole) bg::append(polygon.inners()[0], BgPoint(s.p.x, s.p.y));
  bg::correct(polygon);
  Contours outline({outer, hole});
  USchnittScanline scan(&outline);
  for (double y = -6.95; y < 7; y += 0.37) {
    scan.Cut(y);
    const std::vector<double> xs = Xs();
    ASSERT_EQ(xs.size() % 2, 0u) << y;
    BgLine line{BgPoint(-20, y), BgPoint(20, y)};
    BgLines inside;
    bg::intersection(polygon, line, inside);
    std::vector<std::pair<double, double>> want;
    for (const BgLine& l : inside) {
      const double a = bg::get<0>(l.front()), b = bg::get<0>(l.back());
      if (std::fabs(a - b) > 1e-9) want.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(want.begin(), want.end());
    std::vector<std::pair<double, double>> got;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      if (xs[i + 1] - xs[i] > 1e-9) got.emplace_back(xs[i], xs[i + 1]);
    ASSERT_EQ(got.size(), want.size()) << y;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << y;
      EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << y;
    }
  }
}

TEST(OutlineCuts, ScanLineThroughVertices) {
  struct Case {
    const char* what;
    Contour contour;
    double y;
    std::vector<double> xs;
  };
  const Case cases[] = {
      {"square explicitly closed", Closed({{0, -1}, {1, -1}, {1, 1}, {0, 1}}), 0, {0, 1}},
      {"a vertex where the outline turns, both neighbours above", Closed({{0, 0}, {2, 1}, {2, 3}, {-2, 3}, {-2, 1}}),
       0, {0, 0}},
      {"a vertex passed straight through", Closed({{0, 0}, {2, -2}, {4, 0}, {2, 2}}), 0, {0, 4}},
      {"the bottom vertex of a diamond", Closed({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}), -1, {0, 0}},
      {"the top vertex of a diamond", Closed({{0, -1}, {1, 0}, {0, 1}, {-1, 0}}), 1, {}},
  };
  for (const Case& c : cases) {
    Contours outline({c.contour});
    USchnittScanline scan(&outline);
    scan.Cut(c.y);
    EXPECT_EQ(Xs(), c.xs) << c.what;
  }
}

TEST(OutlineCuts, ScanLineAcrossArcs) {
  // A circle of radius 2 about (1, 1) as two counter-clockwise arcs, and
  // the same clockwise.
  const Punkt3D c(1, 1, 0);
  for (int32_t kind : {2, 4}) {
    const Punkt3D top(1, 3, 0), bottom(1, -1, 0);
    Contour circle{{top}, {bottom, kind, c}, {top, kind, c}};
    Contours outline({circle});
    USchnittScanline scan(&outline);
    for (double y : {-0.5, 0.2, 1.0, 2.9}) {
      scan.Cut(y);
      const double h = std::sqrt(4 - (y - 1) * (y - 1));
      const std::vector<double> xs = Xs();
      ASSERT_EQ(xs.size(), 2u) << kind << " " << y;
      EXPECT_NEAR(xs[0], 1 - h, 1e-12);
      EXPECT_NEAR(xs[1], 1 + h, 1e-12);
    }
    scan.Cut(3.5);
    EXPECT_TRUE(Xs().empty());
  }
}

TEST(OutlineCuts, PlaneCutSortedAlongTheWiderSpread) {
  // A contour that crosses z = 0 at p (first) and at q.
  const auto through = [](Vektor2 p, Vektor2 q) {
    return Contour{Step(Punkt3D(p.x, p.y, -1)), Step(Punkt3D(p.x, p.y, 1)), Step(Punkt3D(q.x, q.y, 1)),
                   Step(Punkt3D(q.x, q.y, -1)), Step(Punkt3D(p.x, p.y, -1))};
  };
  struct Case {
    const char* what;
    Vektor2 p, q, first;
  };
  const Case cases[] = {
      {"10 in x, 2 in y: by x", {10, 0}, {0, 2}, {0, 2}},
      {"2 in x, 10 in y: by y", {0, 10}, {2, 0}, {2, 0}},
      {"equal spreads: by y", {0, 10}, {10, 0}, {10, 0}},
  };
  for (const Case& c : cases) {
    Contours outline({through(c.p, c.q)});
    USchnittZ plane(&outline);
    ASSERT_EQ(plane.Cut(0.0), 1) << c.what;
    const std::vector<Vektor2> r = Results();
    ASSERT_EQ(r.size(), 2u) << c.what;
    EXPECT_EQ(r[0].x, c.first.x) << c.what;
    EXPECT_EQ(r[0].y, c.first.y) << c.what;
    EXPECT_EQ(plane.Cut(0.0), 0) << "one contour only";
  }
  // The crossing point of a segment through the plane.
  Contours one(std::vector<Contour>{Contour{Step(Punkt3D(0, 0, -1)), Step(Punkt3D(4, 2, 3))}});
  USchnittZ plane(&one);
  plane.Cut(0.0);
  ASSERT_EQ(Results().size(), 1u);
  EXPECT_DOUBLE_EQ(Results()[0].x, 1.0);
  EXPECT_DOUBLE_EQ(Results()[0].y, 0.5);
}

TEST(OutlineCuts, TableKeepsTwoHundredPoints) {
  // A comb whose 101 teeth cross the line twice each.
  Contour comb;
  for (int i = 0; i <= 100; ++i) {
    comb.push_back({Punkt3D(2 * i, -1, 0)});
    comb.push_back({Punkt3D(2 * i + 1, 1, 0)});
  }
  comb.push_back({Punkt3D(201, -5, 0)});
  comb.push_back(comb.front());
  Contours outline({comb});
  USchnittScanline scan(&outline);
  scan.Cut(0.0);
  EXPECT_EQ(Results().size(), 200u);
}
