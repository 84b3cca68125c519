#include "OtrSampleModels.h"
#include "OtrTestModel.h"
#include "support/Installed.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A wall face in the plane y = 0, 10 long and 3 high, its outline running so
// that the Newell normal is (0, -1, 0).
const std::vector<Punkt3D> kWall = {{0, 0, 0}, {10, 0, 0}, {10, 0, 3}, {0, 0, 3}};

// An opening rectangle in the wall plane (y offset dy), x0..x1, z0..z1, run
// the same way round as the wall, or the other way when reversed.
std::vector<Punkt3D> Rect(double x0, double x1, double z0, double z1, double dy = 0) {
  return {{x0, dy, z0}, {x1, dy, z0}, {x1, dy, z1}, {x0, dy, z1}};
}

}  // namespace

class OTriangleTest : public OtrTest {
 protected:
  int32_t Opening(double x0, double x1, double z0, double z1, double dy = 0, bool reversed = false,
                  int32_t layer = 1) {
    std::vector<int32_t> pts = Points(Rect(x0, x1, z0, z1, dy));
    if (reversed) std::swap(pts[1], pts[3]);
    const int32_t face = kern.NewFace(pts, 7);
    const std::vector<int32_t> faces{face};
    return kern.NewOpeningHolder(faces, layer);
  }
};

TEST_F(OTriangleTest, RectangleGivesTwoTrianglesAndTriangleSkipsTheTessellator) {
  const int32_t rect = Face({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
  const int32_t tri = Face({{5, 0, 0}, {6, 0, 0}, {5, 1, 0}});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({rect, tri}));
  EXPECT_EQ(otrVertexCount, 7);
  EXPECT_EQ(otrBaseVertexCount, 7);

  Triangulated t = Triangulate(rect);
  ASSERT_EQ(t.ok, 1);
  EXPECT_EQ(t.records, 6);
  EXPECT_TRUE(t.normal.IsEqualTol(Punkt3D(0, 0, 1)));
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 8.0, 1e-12);
  EXPECT_TRUE(sameWay);

  t = Triangulate(tri);
  ASSERT_EQ(t.ok, 1);
  ASSERT_EQ(t.records, 3);
  EXPECT_EQ(otrRecord[0].flag, 1);
  EXPECT_EQ(otrRecord[1].flag, 1);
  EXPECT_EQ(otrRecord[2].flag, 0);
  EXPECT_EQ(otrRecord[0].index, 4);  // the vertices of the normals pass
  EXPECT_EQ(otrVertexCount, 7);
}

TEST_F(OTriangleTest, WallWithSeveralOpeningsIsCoveredExactlyOnceAroundThem) {
  const int32_t wall = Face(kWall);
  const int32_t openings =
      List({Opening(1, 2, 1, 2), Opening(4, 5, 0.5, 2.5), Opening(7, 9, 1, 2)});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({wall}));
  const Triangulated t = Triangulate(wall, openings);
  ASSERT_EQ(t.ok, 1);
  EXPECT_TRUE(t.normal.IsEqualTol(Punkt3D(0, -1, 0)));
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 30.0 - 1.0 - 2.0 - 2.0, 1e-9);
  EXPECT_TRUE(sameWay);
  for (const Punkt3D& c : Centroids(t)) {
    EXPECT_FALSE(c.x > 1 && c.x < 2 && c.z > 1 && c.z < 2);
    EXPECT_FALSE(c.x > 4 && c.x < 5 && c.z > 0.5 && c.z < 2.5);
    EXPECT_FALSE(c.x > 7 && c.x < 9 && c.z > 1 && c.z < 2);
  }
  // Opening vertices drop out of the count again after the face.
  EXPECT_EQ(otrVertexCount, otrBaseVertexCount);
}

TEST_F(OTriangleTest, HoleTouchingTheBoundaryIsLeftOpen) {
  const int32_t wall = Face(kWall);
  const int32_t door = Opening(4, 5, 0, 2);  // its sill lies on the wall's lower edge
  const int32_t corner = Opening(8, 10, 2, 3);  // touches two edges and a corner
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({wall}));
  const Triangulated t = Triangulate(wall, List({door, corner}));
  ASSERT_EQ(t.ok, 1);
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 30.0 - 2.0 - 2.0, 1e-9);
  EXPECT_TRUE(sameWay);
  for (const Punkt3D& c : Centroids(t)) {
    EXPECT_FALSE(c.x > 4 && c.x < 5 && c.z < 2);
    EXPECT_FALSE(c.x > 8 && c.z > 2);
  }
}

TEST_F(OTriangleTest, OpeningsThatDoNotFitTheFaceLeaveNoHole) {
  const int32_t wall = Face(kWall);
  struct Case {
    const char* what;
    int32_t holder;
  };
  const int32_t hiddenLayerHolder = Opening(1, 2, 1, 2, 0, false, 5);
  kern.hiddenLayers.insert(5);
  const int32_t outOfView = Opening(1, 2, 1, 2);
  kern.placementsOutOfView.insert(outOfView);
  const int32_t inactive = Opening(1, 2, 1, 2);
  kern.SetActivity(inactive, -1);
  const Case cases[] = {
      {"other way round", Opening(1, 2, 1, 2, 0, true)},
      {"1e-5 in front of the plane", Opening(1, 2, 1, 2, -1e-5)},
      {"layer switched off", hiddenLayerHolder},
      {"outside the view", outOfView},
      {"hidden by undo", inactive},
  };
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({wall}));
  for (const Case& c : cases) {
    const Triangulated t = Triangulate(wall, List({c.holder}));
    bool sameWay = false;
    EXPECT_NEAR(Area(t, &sameWay), 30.0, 1e-9) << c.what;
    EXPECT_EQ(t.records, 6) << c.what;
  }
}

TEST_F(OTriangleTest, CurvedFacesShareWeightedNormals) {
  // Two facets of a bend meeting at the edge x = 0 (z from 0 to 1), and a
  // flat face on the far side that adds nothing.
  const std::vector<int32_t> edge = Points({{0, 0, 0}, {0, 0, 1}});
  const std::vector<int32_t> a = Points({{-2, -1, 0}, {-2, -1, 1}});
  const std::vector<int32_t> b = Points({{2, -1, 0}, {2, -1, 1}});
  const std::vector<int32_t> f = Points({{0, 3, 0}, {0, 3, 1}});
  const std::vector<int32_t> left{a[0], edge[0], edge[1], a[1]};
  const std::vector<int32_t> right{edge[0], b[0], b[1], edge[1]};
  const std::vector<int32_t> flat{edge[1], edge[0], f[0], f[1]};
  const int32_t fl = kern.NewFace(left, 1, 1), fr = kern.NewFace(right, 1, 1);
  const int32_t ff = kern.NewFace(flat, 1, 0);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({fl, fr, ff}));

  // Each facet: unit normal over the corner's distance from its centre.
  const Punkt3D nl = Punkt3D(1, -2, 0).Normalize(), nr = Punkt3D(-1, -2, 0).Normalize();
  const Punkt3D cl(-1, -0.5, 0.5), cr(1, -0.5, 0.5);
  const Punkt3D p0(0, 0, 0);
  const Punkt3D want = Punkt3D(1e-9, 1e-9, 1e-9) + nl / Distance(cl, p0) + nr / Distance(cr, p0);
  const int32_t v = kern.PktMemGetTag(edge[0]);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(otrNormal[v - 1].IsEqualTol(want));
  const int32_t vf = kern.PktMemGetTag(f[0]);
  EXPECT_EQ(otrNormal[vf - 1], Punkt3D(1e-9, 1e-9, 1e-9));

  // The curved faces themselves are triangulated as usual.
  bool sameWay = false;
  EXPECT_NEAR(Area(Triangulate(fl), &sameWay), std::sqrt(5.0), 1e-9);
  EXPECT_TRUE(sameWay);
}

TEST_F(OTriangleTest, CurvedMeshFaceWithOpeningIsCoveredAndItsHoleCornersGetNormals) {
  // A barrel vault of 12 curved facets; one facet carries a skylight.
  const int kSeg = 12;
  std::vector<int32_t> lo, hi;
  for (int i = 0; i <= kSeg; ++i) {
    const double a = M_PI * i / kSeg;
    lo.push_back(kern.NewPoint(5 * std::cos(a), 0, 5 * std::sin(a)));
    hi.push_back(kern.NewPoint(5 * std::cos(a), 8, 5 * std::sin(a)));
  }
  std::vector<int32_t> faces;
  double total = 0.0;
  for (int i = 0; i < kSeg; ++i) {
    const std::vector<int32_t> q{lo[i], hi[i], hi[i + 1], lo[i + 1]};
    faces.push_back(kern.NewFace(q, 1, 1));
    Punkt3D p0(lo[i]), p1(lo[i + 1]);
    total += Distance(p0, p1) * 8.0;
  }
  // The skylight: a rectangle inside facet 5, in its plane, same way round.
  Punkt3D a0(lo[5]), a1(lo[6]);
  auto at = [&](double s, double y) { return a0 + (a1 - a0) * s + Punkt3D(0, y, 0); };
  const std::vector<int32_t> sky{kern.NewPoint(at(0.25, 3).x, 3, at(0.25, 3).z),
                                 kern.NewPoint(at(0.25, 5).x, 5, at(0.25, 5).z),
                                 kern.NewPoint(at(0.75, 5).x, 5, at(0.75, 5).z),
                                 kern.NewPoint(at(0.75, 3).x, 3, at(0.75, 3).z)};
  const std::vector<int32_t> skyFaces{kern.NewFace(sky, 7)};
  const int32_t holder = kern.NewOpeningHolder(skyFaces);

  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List(faces));
  double covered = 0.0;
  for (size_t i = 0; i < faces.size(); ++i) {
    const Triangulated t = Triangulate(faces[i], i == 5 ? List({holder}) : 0);
    ASSERT_EQ(t.ok, 1);
    bool sameWay = false;
    covered += Area(t, &sameWay);
    EXPECT_TRUE(sameWay) << i;
    if (i == 5) {
      // The hole corners are the vertices right behind the base count; each
      // got a normal between the normals of the facet's two long edges.
      for (int32_t k = otrBaseVertexCount; k < otrBaseVertexCount + 4; ++k) {
        const Punkt3D& n = otrNormal[k];
        EXPECT_GT(n.Length(), 0.0);
        EXPECT_GT(Punkt3D(n).Normalize().z, 0.0) << k;
        EXPECT_NE(n, t.normal);
      }
    }
  }
  const double skylight = Distance(at(0.25, 3), at(0.75, 3)) * 2.0;
  EXPECT_NEAR(covered, total - skylight, 1e-9);
}

TEST_F(OTriangleTest, SharpMarkKeepsFaceNormalsAtItsPoint) {
  const std::vector<int32_t> p = Points({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  const int32_t face1 = kern.NewFace(p, 1, 1);
  const std::vector<int32_t> mf{kern.NewPointFigure(p[0])};
  const int32_t mark = kern.NewFaceOnFigures(List(mf), 2);
  const std::vector<int32_t> q{p[0], p[3], kern.NewPoint(0, 1, 1), kern.NewPoint(0, 0, 1)};
  const int32_t face2 = kern.NewFace(q, 1, 1);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({face1, mark, face2}));
  EXPECT_EQ(otrNormal[kern.PktMemGetTag(p[0]) - 1], Punkt3D(0, 0, 0));
  EXPECT_NE(otrNormal[kern.PktMemGetTag(p[3]) - 1], Punkt3D(0, 0, 0));
  EXPECT_EQ(Triangulate(mark).ok, 0);
}

TEST_F(OTriangleTest, CornersSnapInPlanButKeepTheirHeight) {
  const int32_t f1 = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  const int32_t f2 = Face({{1 + 5e-10, 3, 2}, {2, 3, 2}, {2, 4, 2}});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({f1, f2}));
  EXPECT_EQ(otrVertex[3].x, 1.0);
  EXPECT_EQ(otrVertex[3].z, 2.0);
}

// A corner at x = -0 beside one at +0 takes the +0 its plan value snaps to,
// also where both of its plan values are found beside it (the last corner:
// its x at the first corner, its y at the one before).
TEST_F(OTriangleTest, SnappedZeroTakesTheSignOfTheVertexItSnapsTo) {
  const int32_t f = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {-0.0, 1, 0}});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({f}));
  ASSERT_EQ(otrVertexCount, 4);
  EXPECT_EQ(otrVertex[3].x, 0.0);
  EXPECT_FALSE(std::signbit(otrVertex[3].x));
  EXPECT_EQ(otrVertex[3].y, 1.0);
}

TEST_F(OTriangleTest, TransparencyModeSelectsFaces) {
  const int32_t glass = kern.NewMaterial(30);
  const int32_t clear = Face({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const int32_t pane = Face({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, 1, 0, glass);
  const struct {
    int32_t mode, clearOk, paneOk, vertices;
  } cases[] = {{-1, 1, 1, 6}, {0, 1, 0, 3}, {1, 0, 1, 3}};
  for (const auto& c : cases) {
    otrEngine.Begin(nullptr, c.mode);
    otrEngine.otrAddNormals(List({clear, pane}));
    EXPECT_EQ(otrVertexCount, c.vertices) << c.mode;
    EXPECT_EQ(Triangulate(clear).ok, c.clearOk) << c.mode;
    EXPECT_EQ(Triangulate(pane).ok, c.paneOk) << c.mode;
  }
}

TEST_F(OTriangleTest, NormalsPassWorksInThePlainTopViewAndRestoresTheView) {
  kern.viewKind = 3;
  kern.projection = 1;
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({Face({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})}));
  EXPECT_EQ(kern.viewKind, 3);
  EXPECT_EQ(kern.projection, 1);
}

TEST_F(OTriangleTest, DegenerateFacesAreSkippedWithoutHarm) {
  const int32_t unregistered = Face({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  const int32_t collinear = Face({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  const int32_t repeated = Face({{0, 0, 5}, {0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {2, 2, 5}});
  const int32_t single = Face({{7, 7, 7}});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({collinear, repeated, single, 99999}));
  EXPECT_EQ(Triangulate(unregistered).ok, 0);  // its corners have no vertices
  EXPECT_EQ(Triangulate(collinear).ok, 0);
  EXPECT_EQ(Triangulate(single).ok, 0);
  const Triangulated t = Triangulate(repeated);
  ASSERT_EQ(t.ok, 1);
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 2.0, 1e-12);
  EXPECT_TRUE(sameWay);
  EXPECT_EQ(kern.badPointNumbers, 0);
}

// A quad of the normals pass is fanned exactly when the tessellator's own
// fan test says so, and is otherwise left to the tessellator: convex,
// concave, crossed, with a straight corner, thin and tilted ones, each
// started at every corner and run both ways round.
TEST_F(OTriangleTest, QuadIsFannedExactlyWhenTheTessellatorWouldFanIt) {
  const std::vector<std::vector<Punkt3D>> quads = {
      {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}},
      {{0, 0, 0}, {4, 0, 0}, {1, 1, 0}, {0, 4, 0}},
      {{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 2, 0}},
      {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {2, 2, 0}},
      {{0, 0, 0}, {1e6, 0, 0}, {1e6, 1e-7, 0}, {0, 1e-7, 0}},
      {{0, 0, 0}, {3, 0, 1}, {3, 2, 1}, {0, 2, 0}},
      {{0, 0, 0}, {3, 0, 1}, {0.5, 0.5, 0.2}, {0, 2, 0}},
      {{0, 0, 0}, {4, 0, 0}, {1, 0, 1}, {0, 0, 4}},
      {{0, 0, 0}, {0, 4, 0}, {0, 1, 1}, {0, 0, 4}},
      {{0.1, 0.2, 0.3}, {0.1 + 1e-12, 0.2, 0.3}, {0.1, 0.2 + 1e-12, 0.3}, {0.1, 0.2, 0.3 + 1e-12}},
  };
  int32_t fans = 0, others = 0;
  for (size_t q = 0; q < quads.size(); ++q)
    for (const bool reversed : {false, true})
      for (int32_t start = 0; start < 4; ++start) {
        std::vector<Punkt3D> corners;
        for (int32_t i = 0; i < 4; ++i) corners.push_back(quads[q][(start + (reversed ? 4 - i : i)) % 4]);
        SCOPED_TRACE(testing::Message() << "quad " << q << " start " << start << " reversed " << reversed);
        const int32_t face = Face(corners);
        otrEngine.Begin(nullptr, -1);
        otrEngine.otrAddNormals(List({face}));
        ASSERT_EQ(otrVertexCount, 4);
        const Triangulated t = Triangulate(face);
        const double norm[3] = {t.normal.x, t.normal.y, t.normal.z};
        const int32_t order[4] = {0, 1, 2, 3};
        const bool fan = TessPoly::ShapeInRange(otrVertex, order, 4, norm) == TessPoly::Shape::kFan;
        const int32_t fanIndices[6] = {0, 1, 2, 0, 2, 3};
        bool fanned = t.ok == 1 && t.records == 6;
        for (int32_t r = 0; fanned && r < 6; ++r) fanned = otrRecord[r].index == fanIndices[r];
        EXPECT_EQ(fanned, fan);
        (fan ? fans : others) += 1;
        if (!fan && q == 1) {
          // The concave one: the tessellator covers its area once.
          bool sameWay = false;
          EXPECT_NEAR(Area(t, &sameWay), 4.0, 1e-12);
          EXPECT_TRUE(sameWay);
        }
      }
  EXPECT_GT(fans, 0);
  EXPECT_GT(others, 0);
}

namespace {

// A quad's unit normal and centre by the normals pass's arithmetic, one
// value at a time: the Newell sums from the last corner round, the fan
// triangles from the last corner weighted by a third of their doubled areas;
// false for a quad the pass skips.
bool QuadByScalars(const std::vector<Punkt3D>& c, Punkt3D& normal, Punkt3D& centre) {
  double nx = 0.0, ny = 0.0, nz = 0.0;
  Punkt3D p = c[3];
  for (const Punkt3D& q : c) {
    nx += (p.y - q.y) * (p.z + q.z);
    ny += (p.z - q.z) * (p.x + q.x);
    nz += (p.x - q.x) * (p.y + q.y);
    p = q;
  }
  const double L = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(L > 0.0)) return false;
  const Punkt3D& f = c[3];
  double sx = 0.0, sy = 0.0, sz = 0.0;
  for (int i = 1; i < 4; ++i) {
    const double ax = c[i - 1].x - f.x, ay = c[i - 1].y - f.y, az = c[i - 1].z - f.z;
    const double bx = c[i].x - f.x, by = c[i].y - f.y, bz = c[i].z - f.z;
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double w = std::sqrt(cx * cx + cy * cy + cz * cz) / 3.0;
    sx += (f.x + c[i - 1].x + c[i].x) * w;
    sy += (f.y + c[i - 1].y + c[i].y) * w;
    sz += (f.z + c[i - 1].z + c[i].z) * w;
  }
  normal = Punkt3D(nx / L, ny / L, nz / L);
  centre = Punkt3D(sx / L, sy / L, sz / L);
  return true;
}

bool SameBits(const Punkt3D& a, const Punkt3D& b) {
  return std::bit_cast<uint64_t>(a.x) == std::bit_cast<uint64_t>(b.x) &&
         std::bit_cast<uint64_t>(a.y) == std::bit_cast<uint64_t>(b.y) &&
         std::bit_cast<uint64_t>(a.z) == std::bit_cast<uint64_t>(b.z);
}

}  // namespace

// The face normal and the vertex normals of a quad, curved or not, bit for
// bit as the scalar arithmetic gives them: ordinary and tilted quads, signed
// zeros, and quads whose fan weights or Newell sums overflow, underflow or
// hold a NaN or an infinite corner.
TEST_F(OTriangleTest, QuadNormalsAreTheScalarValuesBitForBit) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<Punkt3D>> quads = {
      {{70, 0, 0}, {71, 0.2, 0.3}, {71.1, 1.3, 0.9}, {69.9, 1.1, 0.6}},
      {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}},
      {{-0.0, -0.0, -0.0}, {-0.0, 3, -0.0}, {-0.0, 3, 2}, {-0.0, -0.0, 2}},
      {{0, 0, 5}, {-3, 1, 5}, {-4, -2, 5}, {1, -1, 5}},
      {{1e120, 0, 0}, {3e120, 0, 0}, {3e120, 2e120, 1}, {1e120, 2e120, 1}},
      {{1e200, 0, 0}, {3e200, 0, 1}, {3e200, 2e200, 0}, {1e200, 2e200, 0}},
      {{1e-170, 0, 0}, {3e-170, 0, 0}, {3e-170, 2e-170, 0}, {1e-170, 2e-170, 0}},
      {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {2, 0, 0}},
      {{0, 0, 0}, {1, 0, nan}, {1, 1, 0}, {0, 1, 0}},
      {{1, -1, 2}, {1, 1, 2}, {0, 2, 0}, {-inf, 0, 1}},
      {{2, 1, 1}, {2, 0, -1}, {0, -1, 0}, {-1, 0, inf}},
      {{inf, 0, 0}, {1, 0, 1}, {1, 1, 0}, {0, 1, 0}},
  };
  int32_t taken = 0;
  for (size_t q = 0; q < quads.size(); ++q)
    for (const int8_t curved : {1, 0}) {
      SCOPED_TRACE(testing::Message() << "quad " << q << " curved " << int{curved});
      Punkt3D normal, centre;
      const bool take = QuadByScalars(quads[q], normal, centre);
      const int32_t face = Face(quads[q], 1, curved);
      otrEngine.Begin(nullptr, -1);
      otrEngine.otrAddNormals(List({face}));
      const Triangulated t = Triangulate(face);
      if (!take) {
        EXPECT_EQ(otrVertexCount, 0);
        EXPECT_EQ(t.ok, 0);
        continue;
      }
      ++taken;
      ASSERT_EQ(otrVertexCount, 4);
      EXPECT_TRUE(SameBits(t.normal, normal)) << t.normal.x << " " << t.normal.y << " " << t.normal.z;
      for (int32_t v = 0; v < 4; ++v) {
        // Each corner's vertex gets the normal over its distance from the
        // centre once, when curved and that distance is above 0.
        const Punkt3D& at = otrVertex[v];
        const double dx = at.x - centre.x, dy = at.y - centre.y, dz = at.z - centre.z;
        const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
        Punkt3D want(1e-9, 1e-9, 1e-9);
        if (curved == 1 && d > 0.0) want = Punkt3D(1e-9 + normal.x / d, 1e-9 + normal.y / d, 1e-9 + normal.z / d);
        EXPECT_TRUE(SameBits(otrNormal[v], want)) << "vertex " << v;
      }
    }
  EXPECT_GE(taken, 10);
}

// Beyond the tessellator's coordinate bound the corners are clamped by it:
// this rectangle, convex as it stands, lies on one line once clamped, and the
// tessellator makes nothing of it. A face of the normals pass must get that,
// not the fan of the rectangle as it stands; a face in range in the same run
// keeps its fan.
TEST_F(OTriangleTest, CornersBeyondTheTessellatorsBoundGiveItsResult) {
  const int32_t wide = Face({{0, 2e150, 0}, {1, 2e150, 0}, {1, 3e150, 0}, {0, 3e150, 0}});
  const int32_t plain = Face({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}});
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({plain, wide}));
  Triangulated t = Triangulate(plain);
  ASSERT_EQ(t.ok, 1);
  EXPECT_EQ(t.records, 6);

  t = Triangulate(wide);
  ASSERT_EQ(t.ok, 1);
  EXPECT_TRUE(t.normal.IsEqualTol(Punkt3D(0, 0, 1)));
  EXPECT_EQ(t.records, 0);
  EXPECT_EQ(otrRecord[0].flag, -1);
}

TEST_F(OTriangleTest, OutlinePassingAPointTwiceGivesItOneVertex) {
  // A square with a spur from b out to e and back: b is the same point twice.
  const std::vector<int32_t> p = Points({{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {2, 2, 0}, {0, 2, 0}});
  const std::vector<int32_t> outline{p[0], p[1], p[2], p[1], p[3], p[4]};
  for (const int8_t curved : {0, 1}) {
    const int32_t face = kern.NewFace(outline, 1, curved);
    otrEngine.Begin(nullptr, -1);
    otrEngine.otrAddNormals(List({face}));
    EXPECT_EQ(otrVertexCount, 5) << "curved " << int{curved};
    const int32_t b = kern.PktMemGetTag(p[1]);
    ASSERT_GT(b, 0);
    EXPECT_EQ(otrVertex[b - 1], Punkt3D(2, 0, 0));
    EXPECT_EQ(Triangulate(face).ok, 1);
  }
}

TEST_F(OTriangleTest, FullVertexArrayIsReportedAndNoFaceGetsWrongCorners) {
  // 2600 separate quads need 10400 vertices: the last ones do not fit.
  std::vector<int32_t> faces;
  for (int i = 0; i < 2600; ++i) {
    const double x = 3.0 * i;
    faces.push_back(Face({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}}));
  }
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List(faces));
  EXPECT_EQ(otrVertexCount, kOtrMaxVertices);
  EXPECT_GT(otrEngine.overflows, 0);
  EXPECT_NE(kern.log.find("Eckpunktfeld voll"), std::string::npos);
  int32_t drawn = 0;
  for (int32_t f : faces) {
    const Triangulated t = Triangulate(f);
    if (!t.ok) continue;
    ++drawn;
    bool sameWay = false;
    EXPECT_NEAR(Area(t, &sameWay), 1.0, 1e-12);
  }
  EXPECT_EQ(drawn, kOtrMaxVertices / 4);
}

TEST_F(OTriangleTest, OpeningThatWouldOverflowTheVerticesIsLeftOutAndReported) {
  std::vector<int32_t> faces;
  for (int i = 0; i < 2499; ++i) {
    const double x = 20.0 + 3.0 * i;
    faces.push_back(Face({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 0, 1}, {x, 0, 1}}));
  }
  const int32_t wall = Face(kWall);
  faces.push_back(wall);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List(faces));
  ASSERT_EQ(otrVertexCount, 10000);
  const Triangulated t = Triangulate(wall, List({Opening(1, 2, 1, 2)}));
  ASSERT_EQ(t.ok, 1);
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 30.0, 1e-9);
  EXPECT_EQ(otrEngine.overflows, 1);
}

TEST_F(OTriangleTest, CrossingPointsBeyondAFullVertexArrayDropTheFace) {
  // A pentagram needs five crossing points from the tessellator.
  std::vector<Punkt3D> star;
  for (int k = 0; k < 5; ++k) {
    const double a = M_PI / 2 + k * 4 * M_PI / 5;
    star.push_back({1000 + std::cos(a), std::sin(a), 0});
  }
  const int32_t starFace = Face(star);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List({starFace}));
  const Triangulated roomy = Triangulate(starFace);
  ASSERT_EQ(roomy.ok, 1);
  EXPECT_EQ(otrEngine.overflows, 0);

  std::vector<int32_t> faces;
  for (int i = 0; i < 2498; ++i) {
    const double x = 3.0 * i;
    faces.push_back(Face({{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}}));
  }
  faces.push_back(starFace);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(List(faces));
  ASSERT_EQ(otrVertexCount, 9992 + 5);  // room for three of the five crossings
  const Triangulated full = Triangulate(starFace);
  EXPECT_EQ(full.ok, 0);
  EXPECT_EQ(full.records, 0);
  EXPECT_EQ(otrEngine.overflows, 1);
  EXPECT_EQ(otrVertexCount, otrBaseVertexCount);
}

TEST(OTriangleLists, DamagedCyclicListEndsTheWalk) {
  // A list whose cell points back to itself, holding a figure (not a face).
  struct Cyclic : GeomKernelStandIn {
    int32_t MemListNext(int32_t& cursor, int32_t& value) override {
      value = 1;
      return cursor > 0 ? 1 : 0;
    }
  } kern;
  kern.NewLine(kern.NewPoint(0, 0, 0), kern.NewPoint(1, 0, 0));
  const Installed geom(SetGeomKernel, &kern);
  otrEngine.Begin(nullptr, -1);
  otrEngine.otrAddNormals(1);
  EXPECT_EQ(otrVertexCount, 0);
}

namespace {

// A region that never ends.
class EndlessIterator : public UmrissIterator {
 public:
  int32_t NextRegion(Punkt3D& p, int32_t&) override {
    p = Punkt3D(0, 0, 0);
    return 1;
  }
  int32_t NextLine(int32_t& kind) override {
    kind = 1;
    ++n_;
    return 1;
  }
  void GetPoint(Punkt3D& p) override { p = Punkt3D(n_ % 7, n_ % 5, 0); }

 private:
  int32_t n_ = 0;
};

}  // namespace

TEST_F(OTriangleTest, SectionRegionsClosingOnTheirStartReuseTheStartVertex) {
  otr_sample::RegionIterator it({{{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 1e-7}},
                     {{1, 1, 0}, {1, 3, 0}, {3, 3, 0}, {3, 1, 0}}});
  otrEngine.Begin(nullptr, -1);
  int32_t count = 0;
  otrEngine.otrAddUmriss(it, count);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(otrRecord[4].index, otrRecord[0].index);
  EXPECT_EQ(otrRecord[4].flag, 0);
  EXPECT_EQ(otrVertexCount, 4);
  otrEngine.otrAddUmriss(it, count);
  EXPECT_EQ(count, 9);
  EXPECT_NE(kern.log.find("OTriangle::otrAddUmriss\nNextRegion:\n   0.000000, 0.000000, 0.000000\n"),
            std::string::npos);

  Triangulated t;
  t.normal = Punkt3D(0, 0, 1);
  otrEngine.otrTriangulateUmriss(t.normal, count);
  t.records = count;
  bool sameWay = false;
  EXPECT_NEAR(Area(t, &sameWay), 16.0 - 4.0, 1e-9);
  EXPECT_TRUE(sameWay);
}

TEST_F(OTriangleTest, EndlessSectionRegionStopsAtTheFullRecordList) {
  EndlessIterator it;
  otrEngine.Begin(nullptr, -1);
  int32_t count = 0;
  otrEngine.otrAddUmriss(it, count);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(otrVertexCount, 0);
  EXPECT_EQ(otrEngine.overflows, 1);
}
