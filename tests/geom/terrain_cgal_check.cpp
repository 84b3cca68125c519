// Terrain point triangulation against CGAL's Delaunay triangulation of the
// same points: the same triangles where no four points share a circle, and
// on grids (many shared circles) triangles with empty circumcircles that
// cover the same area.
#include <gtest/gtest.h>

#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "geom/TerrainTriangulation.h"

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Delaunay = CGAL::Delaunay_triangulation_2<K>;
using Tri = std::array<int, 3>;

struct Points {
  std::vector<double> x, y;
  void Add(double px, double py) {
    x.push_back(px);
    y.push_back(py);
  }
};

struct Collect : terrain::TriangulationClient {
  explicit Collect(const Points& p) : points(p) {}
  const Points& points;
  std::vector<Tri> triangles;
  std::vector<int32_t> outline;
  void Position(int32_t i, double& x, double& y) override {
    x = points.x[static_cast<size_t>(i)];
    y = points.y[static_cast<size_t>(i)];
  }
  void Triangle(int32_t a, int32_t c, int32_t b) override { triangles.push_back({a, c, b}); }
  void OutlinePoint(int32_t i) override { outline.push_back(i); }
};

Collect Ours(const Points& p) {
  std::vector<double> block(p.x.size() * terrain::kBytesPerPoint / sizeof(double) + 1);
  terrain::Triangulator t(block.data(), block.size() * sizeof(double));
  Collect out(p);
  EXPECT_EQ(t.Run(static_cast<int32_t>(p.x.size()), out), 0);
  return out;
}

std::set<Tri> Sorted(const std::vector<Tri>& ts) {
  std::set<Tri> s;
  for (Tri t : ts) {
    std::sort(t.begin(), t.end());
    s.insert(t);
  }
  return s;
}

// CGAL keeps the first of exactly equal points, as the triangulation does.
std::set<Tri> Cgal(const Points& p) {
  Delaunay dt;
  for (size_t i = 0; i < p.x.size(); ++i) dt.insert(K::Point_2(p.x[i], p.y[i]));
  // Indices by point: the first input position of each position.
  std::vector<std::pair<std::pair<double, double>, int>> first;
  for (size_t i = 0; i < p.x.size(); ++i) first.push_back({{p.x[i], p.y[i]}, static_cast<int>(i)});
  std::stable_sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto index = [&](const K::Point_2& q) {
    auto it = std::lower_bound(first.begin(), first.end(), std::make_pair(std::make_pair(q.x(), q.y()), -1));
    return it->second;
  };
  std::set<Tri> s;
  for (auto f = dt.finite_faces_begin(); f != dt.finite_faces_end(); ++f) {
    Tri t{index(f->vertex(0)->point()), index(f->vertex(1)->point()), index(f->vertex(2)->point())};
    std::sort(t.begin(), t.end());
    s.insert(t);
  }
  return s;
}

double Area(const Points& p, const Tri& t) {
  return 0.5 * std::fabs((p.x[t[1]] - p.x[t[0]]) * (p.y[t[2]] - p.y[t[0]]) -
                         (p.y[t[1]] - p.y[t[0]]) * (p.x[t[2]] - p.x[t[0]]));
}

TEST(TerrainCgal, SameTrianglesAsDelaunayOnScatteredPoints) {
  std::mt19937 rng(11);
  struct Case {
    const char* name;
    int n;
    double sx, sy;
    bool cluster;
  };
  for (const Case& c : {Case{"square", 3000, 1000, 1000, false}, Case{"strip", 2000, 5000, 40, false},
                        Case{"clusters", 3000, 1000, 1000, true}, Case{"few", 5, 10, 10, false}}) {
    SCOPED_TRACE(c.name);
    std::uniform_real_distribution<double> ux(0, c.sx), uy(0, c.sy);
    std::normal_distribution<double> spread(0, 8);
    Points p;
    std::vector<std::pair<double, double>> centres;
    for (int k = 0; k < 6; ++k) centres.push_back({ux(rng), uy(rng)});
    for (int i = 0; i < c.n; ++i) {
      if (c.cluster) {
        const auto& ctr = centres[static_cast<size_t>(i) % centres.size()];
        p.Add(ctr.first + spread(rng), ctr.second + spread(rng));
      } else {
        p.Add(ux(rng) + 100000, uy(rng) - 2000);
      }
    }
    // A few points given twice: the second copy takes no part.
    for (int i = 0; i < c.n / 100; ++i) p.Add(p.x[static_cast<size_t>(i) * 7], p.y[static_cast<size_t>(i) * 7]);
    const Collect ours = Ours(p);
    const std::set<Tri> theirs = Cgal(p);
    EXPECT_EQ(ours.triangles.size(), theirs.size());
    EXPECT_EQ(Sorted(ours.triangles), theirs);
  }
}

TEST(TerrainCgal, GridsGiveEmptyCircumcirclesCoveringTheHull) {
  // Square grids, straight and turned (by the exact turn (3, 4) / 5, so
  // that grid points on one line stay exactly on it).
  for (const auto& [c, s] : {std::pair{2.5, 0.0}, std::pair{1.5, 2.0}}) {
    SCOPED_TRACE(s);
    Points p;
    for (int i = 0; i < 14; ++i) {
      for (int j = 0; j < 11; ++j) p.Add(c * i - s * j + 70, s * i + c * j - 30);
    }
    const Collect ours = Ours(p);
    const std::set<Tri> theirs = Cgal(p);
    ASSERT_EQ(ours.triangles.size(), theirs.size());
    double ourArea = 0, theirArea = 0;
    for (const Tri& t : theirs) theirArea += Area(p, t);
    for (const Tri& t : ours.triangles) {
      ourArea += Area(p, t);
      const K::Point_2 a(p.x[t[0]], p.y[t[0]]), b(p.x[t[1]], p.y[t[1]]), c(p.x[t[2]], p.y[t[2]]);
      for (size_t i = 0; i < p.x.size(); ++i) {
        EXPECT_NE(CGAL::side_of_bounded_circle(a, b, c, K::Point_2(p.x[i], p.y[i])), CGAL::ON_BOUNDED_SIDE)
            << "point " << i << " inside the circle of " << t[0] << " " << t[1] << " " << t[2];
      }
    }
    EXPECT_NEAR(ourArea, theirArea, 1e-9 * theirArea);
    // The outline runs round the hull: 2 * (13 + 10) grid points.
    EXPECT_EQ(ours.outline.size(), 46u);
  }
}

}  // namespace
