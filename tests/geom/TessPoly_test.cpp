#include "geom/TessPoly.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <initializer_list>
#include <vector>

namespace {

struct Input {
  std::vector<TessRecord> records;
  std::vector<Punkt3D> points;

  // Appends a contour over the given points (each a new point).
  void Contour(std::initializer_list<Punkt3D> corners) {
    int i = 0;
    const int n = static_cast<int>(corners.size());
    for (const Punkt3D& p : corners) {
      records.push_back({i + 1 < n ? 1 : 0, static_cast<int32_t>(points.size())});
      points.push_back(p);
      ++i;
    }
  }
};

struct Result {
  std::vector<TessRecord> records;
  std::vector<Punkt3D> points;
  int32_t recordCount = 0;
  int32_t pointCount = 0;
  const char* error = "unset";
};

Result Tess(const Input& in, int32_t recordCapacity = 1000, int32_t pointCapacity = 1000,
           const Punkt3D& normal = Punkt3D(0, 0, 1), Punkt3D* attributes = nullptr) {
  Result r;
  r.records = in.records;
  r.records.resize(std::max<size_t>(recordCapacity, in.records.size()), TessRecord{7, 7});
  r.points = in.points;
  r.points.resize(std::max<size_t>(pointCapacity, in.points.size()));
  r.recordCount = static_cast<int32_t>(in.records.size());
  r.pointCount = static_cast<int32_t>(in.points.size());
  TessPoly::Tessellate(r.records.data(), recordCapacity, r.recordCount, r.points.data(),
                       pointCapacity, r.pointCount, normal, attributes, r.error);
  return r;
}

// Signed area of the triangles seen along the normal; no triangle may run
// clockwise about it (the tessellator may leave slivers of area 0), so the
// sum is the covered area.
double CoveredArea(const Result& r, const Punkt3D& normal, bool* allPositive) {
  double sum = 0.0;
  *allPositive = true;
  for (int t = 0; 3 * t < r.recordCount - 2; ++t) {
    EXPECT_EQ(r.records[3 * t].flag, 1);
    EXPECT_EQ(r.records[3 * t + 1].flag, 1);
    EXPECT_EQ(r.records[3 * t + 2].flag, 0);
    const Punkt3D& a = r.points[r.records[3 * t].index];
    const Punkt3D& b = r.points[r.records[3 * t + 1].index];
    const Punkt3D& c = r.points[r.records[3 * t + 2].index];
    const Punkt3D n = Cross(b - a, c - a);
    const double area = 0.5 * (n.x * normal.x + n.y * normal.y + n.z * normal.z);
    if (area < -1e-12) *allPositive = false;
    sum += area;
  }
  return sum;
}

Input Square(double size = 1.0) {
  Input in;
  in.Contour({{0, 0, 0}, {size, 0, 0}, {size, size, 0}, {0, size, 0}});
  return in;
}

}  // namespace

TEST(TessPoly, SquareGivesTwoTrianglesAndAnEndRecord) {
  const Result r = Tess(Square());
  EXPECT_EQ(r.error, nullptr);
  ASSERT_EQ(r.recordCount, 6);
  const int flags[] = {1, 1, 0, 1, 1, 0, -1};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(r.records[i].flag, flags[i]) << i;
  bool positive = false;
  EXPECT_DOUBLE_EQ(CoveredArea(r, {0, 0, 1}, &positive), 1.0);
  EXPECT_TRUE(positive);
  EXPECT_EQ(r.pointCount, 4);
}

TEST(TessPoly, HoleRunningTheOtherWayStaysEmpty) {
  Input in = Square(10);
  in.Contour({{2, 2, 0}, {2, 8, 0}, {8, 8, 0}, {8, 2, 0}});
  const Result r = Tess(in);
  EXPECT_EQ(r.recordCount, 8 * 3);
  bool positive = false;
  EXPECT_NEAR(CoveredArea(r, {0, 0, 1}, &positive), 100.0 - 36.0, 1e-9);
  EXPECT_TRUE(positive);
}

TEST(TessPoly, OverlappingContoursGiveTheirUnion) {
  Input in = Square(2);
  in.Contour({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}});
  const Result r = Tess(in);
  bool positive = false;
  EXPECT_NEAR(CoveredArea(r, {0, 0, 1}, &positive), 7.0, 1e-9);
  EXPECT_TRUE(positive);
  EXPECT_EQ(r.pointCount, 10);  // two crossings appended
}

TEST(TessPoly, CrossingPointIsTheExactIntersectionWithInterpolatedAttribute) {
  // A bow tie: edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1); heights differ.
  Input in;
  in.Contour({{0, 0, 0}, {2, 2, 4}, {2, 0, 0}, {0, 2, 4}});
  std::vector<Punkt3D> attrib(100, Punkt3D(0, 0, 1));
  const Result r = Tess(in, 1000, 100, {0, 0, 1}, attrib.data());
  ASSERT_EQ(r.pointCount, 5);
  EXPECT_EQ(r.points[4], Punkt3D(1, 1, 2));
  EXPECT_NEAR(attrib[4].z, 1.0, 1e-6);  // weights sum to 1
  // The outline has one lobe each way round; the positive rule keeps one.
  bool positive = false;
  EXPECT_NEAR(CoveredArea(r, {0, 0, 1}, &positive), 1.0, 1e-9);
  EXPECT_TRUE(positive);
}

TEST(TessPoly, FullPointArrayIsReportedNotHidden) {
  Input in;
  in.Contour({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}});
  std::vector<Punkt3D> attrib(4, Punkt3D(0, 0, 1));
  attrib[3] = Punkt3D(7, 7, 7);
  const Result r = Tess(in, 1000, 4, {0, 0, 1}, attrib.data());
  EXPECT_EQ(r.error, TessPoly::kPointOverflow);
  EXPECT_EQ(r.pointCount, 4);
  EXPECT_EQ(attrib[3], Punkt3D(7, 7, 7));  // the stand-in point keeps its own
}

TEST(TessPoly, OutputCapacityLeavesRoomForTheEndRecord) {
  const struct {
    int32_t capacity, records;
    const char* error;
  } cases[] = {{4, 3, TessPoly::kRecordOverflow}, {3, 0, TessPoly::kRecordOverflow},
               {7, 6, nullptr}};
  for (const auto& c : cases) {
    const Result r = Tess(Square(), c.capacity);
    EXPECT_EQ(r.recordCount, c.records) << c.capacity;
    EXPECT_EQ(r.error, c.error) << c.capacity;
  }
}

TEST(TessPoly, InputWithoutContourStartGivesNothing) {
  for (int32_t first : {0, -1}) {
    Input in = Square();
    in.records[0].flag = first;
    const Result r = Tess(in);
    EXPECT_EQ(r.recordCount, 0);
    EXPECT_EQ(r.records[0].flag, -1);
  }
}

TEST(TessPoly, DegenerateContoursNeverFail) {
  Input in;
  in.Contour({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});  // collinear
  EXPECT_EQ(Tess(in).recordCount, 0);
  Input rep;
  rep.Contour({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}});  // repeats
  bool positive = false;
  const Result r = Tess(rep);
  EXPECT_NEAR(CoveredArea(r, {0, 0, 1}, &positive), 0.5, 1e-12);
  Input bad = Square();
  bad.records[2].index = 999999;  // outside the point array: left out
  bad.records.push_back({1, 0});  // a contour cut off by the input count
  EXPECT_NEAR(CoveredArea(Tess(bad), {0, 0, 1}, &positive), 0.5, 1e-12);
}

namespace {

// The triangles that GLU's tessellator itself reports for a polygon, fed
// through a fresh tessellator as plain calls: the oracle for the fan that
// TessPoly makes of a convex contour without it.
struct GluTriangles {
  GLenum type = 0;
  std::vector<int32_t> prim;
  std::vector<int32_t> tris;

  static void GLAPIENTRY Begin(GLenum t, void* self) {
    auto* g = static_cast<GluTriangles*>(self);
    g->type = t;
    g->prim.clear();
  }
  static void GLAPIENTRY Vertex(void* v, void* self) {
    static_cast<GluTriangles*>(self)->prim.push_back(
        static_cast<int32_t>(reinterpret_cast<intptr_t>(v)));
  }
  static void GLAPIENTRY End(void* self) {
    auto* g = static_cast<GluTriangles*>(self);
    const std::vector<int32_t>& p = g->prim;
    for (size_t k = 2; k < p.size(); ++k) {
      if (g->type == GL_TRIANGLES && k % 3 == 2)
        g->tris.insert(g->tris.end(), {p[k - 2], p[k - 1], p[k]});
      else if (g->type == GL_TRIANGLE_FAN)
        g->tris.insert(g->tris.end(), {p[0], p[k - 1], p[k]});
      else if (g->type == GL_TRIANGLE_STRIP)
        g->tris.insert(g->tris.end(), k % 2 == 0 ? std::initializer_list<int32_t>{p[k - 2], p[k - 1], p[k]}
                                                 : std::initializer_list<int32_t>{p[k - 1], p[k - 2], p[k]});
    }
  }
  static void GLAPIENTRY Combine(double*, void*[4], float*, void** out, void* self) {
    *out = reinterpret_cast<void*>(intptr_t{-1});  // a crossing: marked, not compared
    static_cast<GluTriangles*>(self)->crossed = true;
  }
  bool crossed = false;

  GluTriangles(const std::vector<Punkt3D>& pts, const Punkt3D& normal) {
    GLUtesselator* t = gluNewTess();
    gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&Begin));
    gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&Vertex));
    gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&End));
    gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&Combine));
    gluTessProperty(t, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    gluTessNormal(t, normal.x, normal.y, normal.z);
    gluTessBeginPolygon(t, this);
    gluTessBeginContour(t);
    for (size_t i = 0; i < pts.size(); ++i) {
      double c[3] = {pts[i].x, pts[i].y, pts[i].z};
      gluTessVertex(t, c, reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
    gluTessEndContour(t);
    gluTessEndPolygon(t);
    gluDeleteTess(t);
  }
};

struct Lcg {
  uint64_t s;
  double Next() {
    s = s * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(s >> 11) / 9007199254740992.0;
  }
};

}  // namespace

// One contour alone, convex or not, in any plane, either way round, with
// repeated, collinear and nearly collinear corners, up to and past the
// length the tessellator handles without its mesh: the triangles are the
// tessellator's, in its order.
TEST(TessPoly, SingleContourGivesExactlyTheTessellatorsTriangles) {
  Lcg rng{99};
  int compared = 0, fans = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    const int kind = trial % 6;
    const int n = kind == 5 ? 97 + (trial / 6) % 7 : 3 + static_cast<int>(rng.Next() * 8);
    const Punkt3D u =
        Punkt3D(rng.Next() - 0.5, rng.Next() - 0.5, rng.Next() - 0.5).Normalize();
    Punkt3D v = Cross(u, Punkt3D(rng.Next() - 0.5, rng.Next() - 0.5, rng.Next() - 0.5));
    v.Normalize();
    Punkt3D normal = Cross(u, v);
    if (trial % 2) normal = normal * -1.0;  // seen from behind
    if (kind == 4) normal = Punkt3D(0, 0, 1);
    std::vector<Punkt3D> pts;
    for (int i = 0; i < n; ++i) {
      double a = 2 * M_PI * i / n, r = 1.0;
      if (kind == 1) r = 0.3 + rng.Next();         // star-shaped
      if (kind == 2) a = 2 * M_PI * rng.Next();    // anything
      if (kind == 3 && i % 3 == 1) r = std::cos(2 * M_PI / n);  // on its neighbours' chord
      Punkt3D p = Punkt3D(1e3, -7, 3) + u * (r * std::cos(a)) + v * (r * std::sin(a));
      if (kind == 4) p = Punkt3D(r * std::cos(a), r * std::sin(a), 0);
      pts.push_back(p);
      if (kind == 3 && i == 2) pts.push_back(p);  // a repeated corner
    }
    Input in;
    for (size_t i = 0; i < pts.size(); ++i)
      in.records.push_back({i + 1 < pts.size() ? 1 : 0, static_cast<int32_t>(i)});
    in.points = pts;
    const Result r = Tess(in, 4000, 4000, normal);
    const GluTriangles g(pts, normal);
    if (g.crossed) continue;
    ASSERT_EQ(r.recordCount, static_cast<int32_t>(g.tris.size())) << trial;
    for (int32_t k = 0; k < r.recordCount; ++k)
      ASSERT_EQ(r.records[k].index, g.tris[k]) << trial << " record " << k;
    ++compared;
    if (r.recordCount == 3 * (static_cast<int32_t>(pts.size()) - 2)) ++fans;

    // The shape decided alone agrees with the tessellator's triangles.
    const auto m = static_cast<int32_t>(pts.size());
    if (m > TessPoly::kFanMax) continue;
    std::vector<int32_t> contour(pts.size());
    for (int32_t i = 0; i < m; ++i) contour[i] = i;
    const double norm[3] = {normal.x, normal.y, normal.z};
    const TessPoly::Shape shape = TessPoly::ContourShape(pts.data(), contour.data(), m, norm);
    if (shape == TessPoly::Shape::kEmpty) {
      ASSERT_TRUE(g.tris.empty()) << trial;
    }
    if (shape != TessPoly::Shape::kFan) continue;
    ASSERT_EQ(g.tris.size(), static_cast<size_t>(3 * (m - 2))) << trial;
    for (int32_t k = 2; k < m; ++k) {
      const int32_t t = 3 * (k - 2);
      ASSERT_EQ(g.tris[t], 0) << trial;
      ASSERT_EQ(g.tris[t + 1], k - 1) << trial;
      ASSERT_EQ(g.tris[t + 2], k) << trial;
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_GT(fans, 1000);
}

TEST(TessPoly, CoordinatesBeyondTheTessellatorsRangeStillGiveItsResult) {
  for (const double big : {1e151, std::numeric_limits<double>::infinity()}) {
    Input in;
    in.Contour({{0, 0, 0}, {big, 0, 0}, {big, 1, 0}, {0, 1, 0}});
    const Result r = Tess(in);
    const GluTriangles g(in.points, {0, 0, 1});
    ASSERT_EQ(r.recordCount, static_cast<int32_t>(g.tris.size())) << big;
    for (int32_t k = 0; k < r.recordCount; ++k) EXPECT_EQ(r.records[k].index, g.tris[k]);
  }
}
