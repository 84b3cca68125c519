// Swept profile bodies: closed meshes whose volumes CGAL measures on the
// same triangles, against the section area times the length of the line
// its centroid runs along.
#include <gtest/gtest.h>

#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Simple_cartesian.h>
#include <CGAL/Surface_mesh.h>
#include <CGAL/boost/graph/helpers.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kernel/profile_sweep.h"

namespace {

using K = CGAL::Simple_cartesian<double>;
using Mesh = CGAL::Surface_mesh<K::Point_3>;
using P2 = std::array<double, 2>;
using Contour = std::vector<P2>;

// The section table of closed contours: points, the closing entry, the separator.
std::vector<ProfileSectionEntry> SectionOf(const std::vector<Contour>& contours) {
  std::vector<ProfileSectionEntry> table;
  for (const Contour& c : contours) {
    const int first = static_cast<int>(table.size()) + 1;
    for (const P2& p : c) table.push_back({-static_cast<double>(table.size() + 1), p[0], p[1]});
    table.push_back({static_cast<double>(first), c[0][0], c[0][1]});
    table.push_back({0.0, 0.0, 0.0});
  }
  return table;
}

double Area(const Contour& c, double& cx) {
  double a = 0.0, mx = 0.0;
  for (size_t i = 0; i < c.size(); ++i) {
    const P2& p = c[i];
    const P2& q = c[(i + 1) % c.size()];
    const double w = p[0] * q[1] - q[0] * p[1];
    a += w;
    mx += (p[0] + q[0]) * w;
  }
  cx = mx / (3.0 * a);
  return std::fabs(a / 2.0);
}

struct Built {
  Mesh mesh;
  bool manifold = true;
};

// The triangles of the rings: two per quad between consecutive rings, fans
// over the end sections of an open path. Ring vertices by their point
// identity: a closing entry is its contour's first point, and the last ring
// of a closed path is its first.
Built MeshOf(const SweepRings& sweep, const std::vector<ProfileSectionEntry>& table) {
  Built b;
  const size_t n = table.size();
  const size_t ringCount = sweep.rings.size() - (sweep.closed ? 1 : 0);
  std::vector<Mesh::Vertex_index> vid(ringCount * n);
  for (size_t r = 0; r < ringCount; ++r)
    for (size_t i = 0; i < n; ++i)
      if (table[i].link < 0) {
        const SweepPoint& p = sweep.rings[r][i];
        vid[r * n + i] = b.mesh.add_vertex(K::Point_3(p[0], p[1], p[2]));
      }
  const auto v = [&](size_t r, size_t i) {
    if (r == ringCount) r = 0;
    const int link = static_cast<int>(table[i].link);
    return vid[r * n + (link > 0 ? static_cast<size_t>(link - 1) : i)];
  };
  const auto face = [&](Mesh::Vertex_index a, Mesh::Vertex_index c, Mesh::Vertex_index d) {
    if (b.mesh.add_face(a, c, d) == Mesh::null_face()) b.manifold = false;
  };
  size_t f = 0;
  for (size_t i = 0; i < n; ++i) {
    if (table[i].link != 0) continue;
    for (size_t r = 0; r + 1 < sweep.rings.size(); ++r)
      for (size_t j = f; j + 2 <= i; ++j) {
        face(v(r, j), v(r, j + 1), v(r + 1, j + 1));
        face(v(r, j), v(r + 1, j + 1), v(r + 1, j));
      }
    if (!sweep.closed) {
      const size_t last = sweep.rings.size() - 1;
      for (size_t j = f + 1; j + 2 < i; ++j) {
        face(v(0, f), v(0, j + 1), v(0, j));
        face(v(last, f), v(last, j), v(last, j + 1));
      }
    }
    f = i + 1;
  }
  return b;
}

// Length of the line at lateral offset `right` (to the right of the path
// direction) beside a plan path in the plane z = const, mitred at corners.
double OffsetLength(const std::vector<P2>& pts, bool closed, double right, const P2* startCut = nullptr) {
  const size_t segs = pts.size() - 1;
  const auto shifted = [&](size_t s, double t) {
    const P2& a = pts[s];
    const P2& b = pts[s + 1];
    const double dx = b[0] - a[0], dy = b[1] - a[1], l = std::hypot(dx, dy);
    return P2{a[0] + t * dx + right * dy / l, a[1] + t * dy - right * dx / l};
  };
  // Corner of shifted segments s and s + 1 (wrapping for a closed path).
  const auto corner = [&](size_t s) {
    const size_t t = (s + 1) % segs;
    const P2 a = shifted(s, 0), b = shifted(s, 1), c = shifted(t, 0), d = shifted(t, 1);
    const double d1x = b[0] - a[0], d1y = b[1] - a[1], d2x = d[0] - c[0], d2y = d[1] - c[1];
    const double det = d1x * d2y - d1y * d2x;
    if (std::fabs(det) < 1e-12) return b;
    const double u = ((c[0] - a[0]) * d2y - (c[1] - a[1]) * d2x) / det;
    return P2{a[0] + u * d1x, a[1] + u * d1y};
  };
  std::vector<P2> line;
  if (closed) {
    for (size_t s = 0; s < segs; ++s) line.push_back(corner((s + segs - 1) % segs));
    line.push_back(line.front());
  } else {
    line.push_back(shifted(0, 0));
    for (size_t s = 0; s + 1 < segs; ++s) line.push_back(corner(s));
    line.push_back(shifted(segs - 1, 1));
  }
  if (startCut) {  // the first point slides along its segment onto the cut plane through pts[0]
    const P2 a = line[0], b = line[1];
    const P2 nrm = *startCut;
    const double t = ((pts[0][0] - a[0]) * nrm[0] + (pts[0][1] - a[1]) * nrm[1]) /
                     ((b[0] - a[0]) * nrm[0] + (b[1] - a[1]) * nrm[1]);
    line[0] = {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
  }
  double len = 0.0;
  for (size_t i = 0; i + 1 < line.size(); ++i) len += std::hypot(line[i + 1][0] - line[i][0], line[i + 1][1] - line[i][1]);
  return len;
}

std::vector<SweepFigure> FiguresOf(const std::vector<std::array<double, 3>>& pts) {
  std::vector<SweepFigure> path;
  for (size_t i = 0; i + 1 < pts.size(); ++i) path.push_back({pts[i], pts[i + 1]});
  return path;
}

std::vector<P2> Plan(const std::vector<std::array<double, 3>>& pts) {
  std::vector<P2> out;
  for (const auto& p : pts) out.push_back({p[0], p[1]});
  return out;
}

std::vector<std::array<double, 3>> ArcPath() {
  std::vector<std::array<double, 3>> pts{{-3, 0, 0}};
  for (int k = 0; k <= 8; ++k) {
    const double a = -M_PI / 2 + (M_PI / 2) * k / 8.0;
    pts.push_back({5 * std::cos(a), 5 + 5 * std::sin(a), 0});
  }
  return pts;
}

std::vector<std::array<double, 3>> Polygon(int sides, double r) {
  std::vector<std::array<double, 3>> pts;
  for (int k = 0; k <= sides; ++k) {
    const double a = 2 * M_PI * (k % sides) / sides;
    pts.push_back({r * std::cos(a), r * std::sin(a), 1.0});
  }
  return pts;
}

ProfileWork WorkWith(const std::vector<Contour>& section, double sx0, double sy0, double sx1, double sy1) {
  ProfileWork w;
  w.section = SectionOf(section);
  SetProfParDouble(w.par, kProfParStartSx, sx0);
  SetProfParDouble(w.par, kProfParStartSy, sy0);
  SetProfParDouble(w.par, kProfParEndSx, sx1);
  SetProfParDouble(w.par, kProfParEndSy, sy1);
  return w;
}

const Contour kSquare{{0.5, 0}, {1.5, 0}, {1.5, 1}, {0.5, 1}};
const Contour kEll{{-1, -1}, {1, -1}, {1, -0.5}, {-0.5, -0.5}, {-0.5, 1}, {-1, 1}};  // not convex
const Contour kTriangle{{-2, 2}, {-1, 2}, {-1.5, 3}};

TEST(ProfileSweepCgal, BodiesAreClosedAndHoldAreaTimesCentroidPath) {
  struct Case {
    std::string name;
    std::vector<std::array<double, 3>> path;
    std::vector<Contour> section;
    double scale = 1.0;
    bool planPath = true;  // the expected length from the plan offset line
  };
  const std::vector<Case> cases = {
      {"straight", {{0, 0, 0}, {4, 0, 0}}, {kSquare}},
      {"collinear figures", {{0, 0, 0}, {1, 0, 0}, {2.5, 0, 0}, {4, 0, 0}}, {kEll}},
      {"right angle", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}}, {kSquare}},
      {"arc split into lines", ArcPath(), {kEll}},
      {"two contours, scaled", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {7, 7, 0}}, {kSquare, kTriangle}, 1.5},
      {"closed square", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}}, {kSquare}},
      {"closed octagon", Polygon(8, 5.0), {kEll, kTriangle}},
      {"closed clockwise", {{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {0, 0, 0}}, {kEll}},
      {"sloped", {{0, 0, 0}, {4, 0, 3}}, {kEll}, 1.0, false},
      {"along the frame normal", {{1, 1, 0}, {1, 1, 3}}, {kSquare, kTriangle}, 1.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProfileWork work = WorkWith(c.section, c.scale, c.scale, c.scale, c.scale);
    const std::vector<SweepFigure> path = FiguresOf(c.path);
    const SweepRings sweep = SweepPositions(work, path, path.front().start, path.back().end);
    ASSERT_EQ(sweep.rings.size(), path.size() + 1);
    const bool closed = c.path.front() == c.path.back();
    EXPECT_EQ(sweep.closed, closed);
    const Built b = MeshOf(sweep, work.section);
    ASSERT_TRUE(b.manifold);
    EXPECT_TRUE(CGAL::is_closed(b.mesh));
    double expected = 0.0;
    for (const Contour& k : c.section) {
      double cx = 0.0;
      const double area = Area(k, cx) * c.scale * c.scale;
      double length = 0.0;
      if (c.planPath) {
        length = OffsetLength(Plan(c.path), closed, cx * c.scale);
      } else {
        for (const SweepFigure& f : path)
          length += std::hypot(f.end[0] - f.start[0], f.end[1] - f.start[1], f.end[2] - f.start[2]);
      }
      expected += area * length;
    }
    EXPECT_NEAR(std::fabs(CGAL::Polygon_mesh_processing::volume(b.mesh)), expected, 1e-9 * (1 + expected));
  }
}

TEST(ProfileSweepCgal, ObliqueStartCapAndGrowingScale) {
  const std::vector<std::array<double, 3>> pts{{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  const std::vector<SweepFigure> path = FiguresOf(pts);
  {
    SCOPED_TRACE("cap plane through the start with normal (1, 0.5, 0)");
    const ProfileWork work = WorkWith({kSquare}, 1, 1, 1, 1);
    const SweepRings sweep = SweepPositions(work, path, {1, 0.5, 0}, path.back().end);
    const Built b = MeshOf(sweep, work.section);
    ASSERT_TRUE(b.manifold);
    EXPECT_TRUE(CGAL::is_closed(b.mesh));
    double cx = 0.0;
    const double area = Area(kSquare, cx);
    const P2 normal{1, 0.5};
    EXPECT_NEAR(std::fabs(CGAL::Polygon_mesh_processing::volume(b.mesh)),
                area * OffsetLength(Plan(pts), false, cx, &normal), 1e-9);
  }
  {
    SCOPED_TRACE("scale 1 to 2 on a straight path: a frustum");
    const ProfileWork work = WorkWith({kEll}, 1, 1, 2, 2);
    const std::vector<SweepFigure> line = FiguresOf({{0, 0, 0}, {6, 0, 0}});
    const SweepRings sweep = SweepPositions(work, line, line.front().start, line.back().end);
    const Built b = MeshOf(sweep, work.section);
    ASSERT_TRUE(b.manifold);
    EXPECT_TRUE(CGAL::is_closed(b.mesh));
    double cx = 0.0;
    const double area = Area(kEll, cx);
    EXPECT_NEAR(std::fabs(CGAL::Polygon_mesh_processing::volume(b.mesh)), 6.0 * area * (1 + 2 + 4) / 3.0, 1e-9);
  }
}

}  // namespace
