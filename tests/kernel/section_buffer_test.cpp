#include "KernelTestEnv.h"
#include "app/TempFolders.h"
#include "kernel/debug_file.h"
#include "kernel/polyline_export.h"
#include "kernel/pyramid_clip.h"
#include "kernel/section_buffer.h"
#include "kernel/views.h"

#include "tests/support/BoostPlanTypes.h"
#include <boost/geometry/geometries/box.hpp>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using BBox = bg::model::box<BPoint>;

struct P3 {
  double x, y, z;
};

// Puts the polygon as top polygon, edge k with pair (10 + k, 1).
void PutTop(const std::vector<P3>& pts) {
  for (size_t k = 0; k < pts.size(); ++k) {
    double* e = CDBUF.DBUF[DBUFTOP(static_cast<int32_t>(k + 1))];
    e[0] = pts[k].x;
    e[1] = pts[k].y;
    e[2] = pts[k].z;
    CDBUF.DBUFATT[DBUFTOP(static_cast<int32_t>(k + 1))][0] = static_cast<int16_t>(11 + k);
    CDBUF.DBUFATT[DBUFTOP(static_cast<int32_t>(k + 1))][1] = 1;
  }
}

std::vector<P3> Top(int32_t n) {
  std::vector<P3> v;
  for (int32_t k = 1; k <= n; ++k) {
    const double* e = CDBUF.DBUF[DBUFTOP(k)];
    v.push_back({e[0], e[1], e[2]});
  }
  return v;
}

std::vector<P3> Range(int32_t first, int32_t end) {
  std::vector<P3> v;
  for (int32_t e = first; e < end; ++e) v.push_back({CDBUF.DBUF[e][0], CDBUF.DBUF[e][1], CDBUF.DBUF[e][2]});
  return v;
}

// Shoelace area of the polygon in the plane of coordinates u and w.
double Area(const std::vector<P3>& pts, double P3::*u, double P3::*w) {
  double a = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const P3& p = pts[i];
    const P3& q = pts[(i + 1) % pts.size()];
    a += p.*u * q.*w - q.*u * p.*w;
  }
  return std::fabs(a) / 2;
}

BPolygon ToBoost(const std::vector<P3>& pts, double P3::*u, double P3::*w) {
  BPolygon poly;
  for (const P3& p : pts) bg::append(poly.outer(), BPoint(p.*u, p.*w));
  bg::correct(poly);
  return poly;
}

// Every point of a within tol of some point of b and the other way round.
bool SameVertexSet(const std::vector<BPoint>& a, const std::vector<BPoint>& b, double tol = 1e-7) {
  const auto covered = [tol](const std::vector<BPoint>& from, const std::vector<BPoint>& in) {
    for (const BPoint& p : from) {
      bool found = false;
      for (const BPoint& q : in) found = found || bg::distance(p, q) < tol;
      if (!found) return false;
    }
    return true;
  };
  return covered(a, b) && covered(b, a);
}

std::vector<BPoint> Vertices(const BMulti& m) {
  std::vector<BPoint> v;
  for (const BPolygon& p : m)
    for (const BPoint& q : p.outer()) v.push_back(q);
  return v;
}

std::vector<BPoint> Vertices(const std::vector<P3>& pts, double P3::*u, double P3::*w) {
  std::vector<BPoint> v;
  for (const P3& p : pts) v.emplace_back(p.*u, p.*w);
  return v;
}

class SectionBufferTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    CDBUF.DBUFANZ = 1;
    SETFENSTER(0.0, 0.0, 10.0, 8.0);
  }
};

const std::vector<std::vector<P3>> kVerticalShapes = {
    // square below, across and above the planes used
    {{1, 0, 1}, {4, 0, 1}, {4, 0, 4}, {1, 0, 4}},
    // U open upwards: a cut through both prongs leaves two parts
    {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {4, 0, 6}, {4, 0, 2}, {2, 0, 2}, {2, 0, 6}, {0, 0, 6}},
    // slanted triangle
    {{-1, 0, -2}, {7, 0, 1.5}, {2, 0, 9}},
    // vertex exactly on the plane 3
    {{0, 0, 0}, {5, 0, 3}, {0, 0, 6}},
};

TEST_F(SectionBufferTest, DepthCutMatchesBoostIntersectionWithTheHalfSpace) {
  for (size_t i = 0; i < kVerticalShapes.size(); ++i) {
    for (double c : {-5.0, 0.5, 3.0, 5.0, 20.0}) {
      for (int32_t s : {1, -1}) {
        SCOPED_TRACE("shape " + std::to_string(i) + " c " + std::to_string(c) + " s " + std::to_string(s));
        const auto& shape = kVerticalShapes[i];
        PutTop(shape);
        int32_t n = static_cast<int32_t>(shape.size());
        DBUFSCHNITT(c, 7, 3, n, 1, s);
        const BBox half = s > 0 ? BBox({-100, -100}, {100, c}) : BBox({-100, c}, {100, 100});
        BMulti expected;
        bg::intersection(ToBoost(shape, &P3::x, &P3::z), half, expected);
        const double expectedArea = bg::area(expected);
        if (expectedArea < 1e-12) {
          EXPECT_EQ(n, 0);
          EXPECT_EQ(Top(static_cast<int32_t>(shape.size())).front().x, shape.front().x);  // left as it was
          continue;
        }
        const auto got = Top(n);
        for (const P3& p : got) {
          EXPECT_DOUBLE_EQ(p.y, 0.0);
          if (s > 0) {
            EXPECT_LE(p.z, c + 1e-12);
          } else {
            EXPECT_GE(p.z, c - 1e-12);
          }
        }
        EXPECT_NEAR(Area(got, &P3::x, &P3::z), expectedArea, 1e-9);
        EXPECT_TRUE(SameVertexSet(Vertices(got, &P3::x, &P3::z), Vertices(expected)));
      }
    }
  }
}

TEST_F(SectionBufferTest, DepthCutGivesTheEdgeAlongThePlaneTheCutPair) {
  // Square in the (x, z) plane cut at z = 2: the edge 1-2 enters the kept
  // region (z > 2) at its far side, the closing edge leaves it.
  PutTop({{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}});
  int32_t n = 4;
  DBUFSCHNITT(2.0, 7, 3, n, 1, -1);
  ASSERT_EQ(n, 4);
  const auto got = Top(4);
  // (0,2) entering on edge 1 carries edge 1's pair; (0,4), (4,4) theirs;
  // (4,2) leaving carries the cut pair for the edge back to (0,2).
  const std::array<std::array<double, 2>, 4> xz = {{{0, 2}, {0, 4}, {4, 4}, {4, 2}}};
  const std::array<int16_t, 4> colours = {11, 12, 13, 7};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(got[k].x, xz[k][0], 1e-12);
    EXPECT_NEAR(got[k].z, xz[k][1], 1e-12);
    EXPECT_EQ(CDBUF.DBUFATT[DBUFTOP(k + 1)][0], colours[k]);
  }
  EXPECT_EQ(CDBUF.DBUFATT[DBUFTOP(4)][1], 3);
}

TEST_F(SectionBufferTest, DepthCutKeepsAPointOnThePlaneOnlyOnTheLowerSide) {
  const std::vector<P3> tri = {{0, 0, 2}, {1, 0, 0}, {2, 0, 2}};  // two points on z = 2
  for (int32_t s : {1, -1}) {
    PutTop(tri);
    int32_t n = 3;
    DBUFSCHNITT(2.0, 7, 3, n, 1, s);
    EXPECT_EQ(n, s > 0 ? 3 : 0) << s;
  }
}

TEST_F(SectionBufferTest, WindowClipMatchesBoostIntersectionWithTheWindow) {
  const std::vector<std::vector<P3>> shapes = {
      {{2, 2, 0}, {5, 2, 0}, {5, 5, 0}, {2, 5, 0}},                                  // inside
      {{-5, -5, 1}, {20, -5, 1}, {20, 20, 1}, {-5, 20, 1}},                          // covers the window
      {{-3, 4, 0}, {5, -3, 2}, {13, 4, 0}, {5, 11, -2}},                             // diamond over every edge
      {{-2, 1, 0}, {12, 1, 0}, {12, 7, 0}, {8, 7, 0}, {8, 3, 0}, {2, 3, 0}, {2, 7, 0}, {-2, 7, 0}},  // U
      {{0, 0, 0}, {10, 0, 0}, {10, 8, 0}, {0, 8, 0}},                                // the window itself
      {{11, 1, 0}, {15, 1, 0}, {13, 5, 0}},                                          // outside
  };
  const BBox window({0, 0}, {10, 8});
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    PutTop(shapes[i]);
    int32_t n = static_cast<int32_t>(shapes[i].size());
    const int32_t start = 5;
    DBUFFENSTER(start, n);
    BMulti expected;
    bg::intersection(ToBoost(shapes[i], &P3::x, &P3::y), window, expected);
    if (bg::area(expected) < 1e-12) {
      EXPECT_LT(CDBUF.DBUFANZ - start, 2);
      continue;
    }
    ASSERT_EQ(n, CDBUF.DBUFANZ - start);
    const auto got = Range(start, CDBUF.DBUFANZ);
    EXPECT_NEAR(Area(got, &P3::x, &P3::y), bg::area(expected), 1e-9);
    EXPECT_TRUE(SameVertexSet(Vertices(got, &P3::x, &P3::y), Vertices(expected)));
    // Edges along the window are not drawn.
    for (size_t k = 0; k < got.size(); ++k) {
      const P3& a = got[k];
      const P3& b = got[(k + 1) % got.size()];
      const bool alongWindow = (a.x == b.x && (a.x == 0 || a.x == 10)) || (a.y == b.y && (a.y == 0 || a.y == 8));
      const bool original = std::fabs(a.x - b.x) + std::fabs(a.y - b.y) > 0;
      if (alongWindow && original && i != 4) {
        EXPECT_EQ(CDBUF.DBUFATT[start + k][0], 0) << k;
      }
    }
  }
}

TEST_F(SectionBufferTest, PyramidClipMatchesBoostIntersectionWithTheViewWedge) {
  // Eye 10 above (5, 4); the window's left edge lies within 45 degrees, the
  // right one is clamped to eye x + eye z.
  CALLG.view.projection = 1;
  CALLG.view.eye[0] = 5;
  CALLG.view.eye[1] = 4;
  CALLG.view.eye[2] = 10;
  CALLG.view.plane = 0;
  SETFENSTER(-2.0, -20.0, 40.0, 30.0);
  const double ex = 5, ez = 10, left = -2, right = 15;
  // Polygons in the vertical plane y = 4 through the eye, below z = 0.
  const std::vector<std::vector<P3>> shapes = {
      {{2, 4, -1}, {8, 4, -1}, {8, 4, -4}, {2, 4, -4}},
      {{-20, 4, -2}, {30, 4, -2}, {30, 4, -30}, {-20, 4, -30}},
      {{-8, 4, -1}, {0, 4, -12}, {12, 4, -3}},
  };
  const auto far = [&](double wx) {
    const double s = (ez + 1000) / ez;
    return BPoint(ex + s * (wx - ex), ez + s * (0 - ez));
  };
  BPolygon wedge;
  bg::append(wedge.outer(), BPoint(ex, ez));
  bg::append(wedge.outer(), far(right));
  bg::append(wedge.outer(), far(left));
  bg::correct(wedge);
  for (size_t i = 0; i < shapes.size(); ++i) {
    SCOPED_TRACE(i);
    PutTop(shapes[i]);
    int32_t n = static_cast<int32_t>(shapes[i].size());
    DBUFPYRAMIDE(1, n);
    BMulti expected;
    bg::intersection(ToBoost(shapes[i], &P3::x, &P3::z), wedge, expected);
    std::vector<BPoint> projected;
    for (const BPoint& q : Vertices(expected)) {
      double x = q.x(), y = 4, z = q.y();
      PROJPKT(x, y, z);
      projected.emplace_back(x, z);
    }
    const auto got = Range(1, CDBUF.DBUFANZ);
    ASSERT_EQ(static_cast<int32_t>(got.size()), n);
    EXPECT_TRUE(SameVertexSet(Vertices(got, &P3::x, &P3::z), projected));
  }
}

TEST_F(SectionBufferTest, NormalsFollowTheTraversalAndVanishForFewerThanThreePoints) {
  PutTop({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
  double nx, ny, nz;
  DBUFNORMAL(4, nx, ny, nz);
  EXPECT_NEAR(nz, 1.0, 1e-12);
  DBUFNORMAL(2, nx, ny, nz);
  EXPECT_EQ(nx * nx + ny * ny + nz * nz, 0.0);
  // The same square read from the top downwards and upwards.
  DBUFNORMBER(DBUFTOP(1), DBUFTOP(4), -1, nx, ny, nz);
  EXPECT_NEAR(nz, 1.0, 1e-12);
  DBUFNORMBER(DBUFTOP(4), DBUFTOP(1), 1, nx, ny, nz);
  EXPECT_NEAR(nz, -1.0, 1e-12);
  DBUFNORMBER(5, 6, 1, nx, ny, nz);
  EXPECT_EQ(nx * nx + ny * ny + nz * nz, 0.0);
}

TEST_F(SectionBufferTest, TidyingRemovesRepeatsAndClosesOnce) {
  int32_t status = 0;
  // Square given with its first point repeated at the end, and a run of
  // three coincident points at the second corner.
  DBUFANH(1, 1, 0, 0, 0, status);
  DBUFANH(2, 1, 4, 0, 0, status);
  DBUFANH(3, 1, 4, 0, 0, status);
  DBUFANH(4, 1, 4, 0, 1e-9, status);
  DBUFANH(5, 1, 4, 4, 0, status);
  DBUFANH(6, 1, 0, 4, 0, status);
  DBUFANH(7, 1, 0, 0, 0, status);
  DBUFBEREIN(1);
  ASSERT_EQ(CDBUF.DBUFANZ, 6);
  const std::array<int16_t, 5> colours = {1, 4, 5, 6, -1};
  for (int e = 1; e <= 5; ++e) EXPECT_EQ(CDBUF.DBUFATT[e][0], colours[e - 1]) << e;
  EXPECT_EQ(CDBUF.DBUF[5][0], 0.0);
  EXPECT_EQ(CDBUF.DBUF[5][1], 0.0);
  // Two entries are left alone.
  CDBUF.DBUFANZ = 1;
  DBUFANH(1, 1, 0, 0, 0, status);
  DBUFANH(2, 1, 0, 0, 0, status);
  DBUFBEREIN(1);
  EXPECT_EQ(CDBUF.DBUFANZ, 3);
}

TEST_F(SectionBufferTest, ReversalKeepsEveryEdgeItsPair) {
  const std::vector<P3> pts = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}, {1, 3, 0}, {0, 2, 0}};
  PutTop(pts);
  DBUFUMKEHR(kSectionBufferEntries - 5, 5);
  const auto got = Top(5);
  for (int k = 0; k < 5; ++k) {
    // New point k is old point 4 - k; the new edge k -> k+1 is the old edge
    // (3 - k) -> (4 - k), whose pair was 11 + (3 - k) (mod 5).
    EXPECT_EQ(got[k].x, pts[4 - k].x);
    EXPECT_EQ(got[k].y, pts[4 - k].y);
    EXPECT_EQ(CDBUF.DBUFATT[DBUFTOP(k + 1)][0], 11 + (3 - k + 5) % 5) << k;
  }
}

TEST_F(SectionBufferTest, FacePreparationTurnsOrDropsBackFacesAndEdgeOnFaces) {
  const std::vector<P3> front = {{1, 1, 0}, {4, 1, 0}, {4, 4, 0}, {1, 4, 0}};
  const std::vector<P3> back = {{1, 1, 0}, {1, 4, 0}, {4, 4, 0}, {4, 1, 0}};
  const std::vector<P3> edgeOn = {{1, 1, 0}, {4, 1, 0}, {4, 1, 3}};
  struct Case {
    const std::vector<P3>* face;
    int32_t turn;
    int32_t kept;
    double nz;
  };
  for (const Case& c : {Case{&front, 0, 1, 1.0}, Case{&back, 1, 1, 1.0}, Case{&back, 0, 0, -1.0},
                        Case{&edgeOn, 1, 0, 0.0}}) {
    CDBUF.DBUFANZ = 3;
    PutTop(*c.face);
    int32_t kept = -1;
    double nx, ny, nz;
    FLVORB(c.turn, static_cast<int32_t>(c.face->size()), kept, nx, ny, nz);
    EXPECT_EQ(kept, c.kept);
    EXPECT_NEAR(nz, c.nz, 1e-12);
    if (kept == 0) {
      EXPECT_EQ(CDBUF.DBUFANZ, 3);
      continue;
    }
    // Closed square in the open range, counter-clockwise.
    const auto got = Range(3, CDBUF.DBUFANZ);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(CDBUF.DBUFATT[7][0], -1);
    EXPECT_NEAR(Area(got, &P3::x, &P3::y), 9.0, 1e-12);
    double sx, sy, sz;
    DBUFNORMBER(3, 6, 1, sx, sy, sz);
    EXPECT_NEAR(sz, 1.0, 1e-12);
  }
}

TEST_F(SectionBufferTest, FacePreparationCutsAtTheDepthLimitsWithTheCutPair) {
  services.intParams = {{79, 5}, {80, 2}};
  CALLG.view.kind = 6;
  CALLG.view.lowerLimit = 1.0;
  CALLG.view.upperLimit = 3.0;
  SETTIEF();
  ASSERT_GT(GETTIEFAKT(), 0);
  // A face leaning through both limits, seen from the front.
  PutTop({{1, 1, 0}, {6, 1, 0}, {6, 6, 5}, {1, 6, 5}});
  int32_t kept = 0;
  double nx, ny, nz;
  FLVORB(0, 4, kept, nx, ny, nz);
  ASSERT_EQ(kept, 1);
  const auto got = Range(1, CDBUF.DBUFANZ);
  ASSERT_EQ(got.size(), 5u);
  int cutEdges = 0;
  for (size_t k = 0; k + 1 < got.size(); ++k) {
    EXPECT_GE(got[k].z, 1.0 - 1e-12);
    EXPECT_LE(got[k].z, 3.0 + 1e-12);
    if (CDBUF.DBUFATT[1 + k][0] == 5) {
      EXPECT_EQ(CDBUF.DBUFATT[1 + k][1], 2);
      EXPECT_NEAR(got[k].z, got[k + 1].z, 1e-12);
      ++cutEdges;
    }
  }
  EXPECT_EQ(cutEdges, 2);
  EXPECT_NEAR(Area(got, &P3::x, &P3::y), 5.0 * 2.0, 1e-9);
}

// A perspective by eye and target: the target lies on the plane z = 0, the
// eye 10 above it. A face half way between them is seen whole, one beyond
// the target too; a face just before the eye is cut off in front of it.
TEST_F(SectionBufferTest, APerspectiveKeepsWhatStandsBetweenTheEyeAndItsTarget) {
  CALLG.view.projection = 1;
  CALLG.view.eye[0] = 0;
  CALLG.view.eye[1] = 0;
  CALLG.view.eye[2] = 10;
  CALLG.view.plane = 0;
  SETFENSTER(-10.0, -10.0, 10.0, 10.0);
  struct Case {
    const char* what;
    double z;
    int32_t kept;
  };
  for (const Case& c : {Case{"half way to the eye", 5, 1}, Case{"beyond the target", -5, 1},
                        Case{"a few centimetres before the eye", 9.95, 0}}) {
    SCOPED_TRACE(c.what);
    CDBUF.DBUFANZ = 1;
    PutTop({{-1, -1, c.z}, {1, -1, c.z}, {1, 1, c.z}, {-1, 1, c.z}});
    int32_t kept = -1;
    double nx, ny, nz;
    FLVORB(0, 4, kept, nx, ny, nz);
    EXPECT_EQ(kept, c.kept);
    if (kept == 0) continue;
    // The square as the eye sees it: two units wide at distance 10 - z,
    // so 20 / (10 - z) units on the target's plane.
    const auto got = Range(1, CDBUF.DBUFANZ);
    ASSERT_EQ(got.size(), 5u);
    const double side = 2 * 10 / (10 - c.z);
    EXPECT_NEAR(Area(got, &P3::x, &P3::y), side * side, 1e-9);
  }
}

// A line of a perspective's wire frame from beyond the target to half way
// to the eye is drawn whole; the part closer to the eye than a tenth of a
// metre is cut off.
TEST_F(SectionBufferTest, APerspectivesLinesReachTowardsTheEye) {
  CALLG.view.projection = 1;
  CALLG.view.eye[0] = 0;
  CALLG.view.eye[1] = 0;
  CALLG.view.eye[2] = 10;
  SETFENSTER(-10.0, -10.0, 10.0, 10.0);
  double a[3] = {0, 1, -5}, b[3] = {0, 1, 5};
  int32_t result = 99;
  CLIPLINFENST(a[0], a[1], a[2], b[0], b[1], b[2], result);
  EXPECT_EQ(result, 0);
  EXPECT_DOUBLE_EQ(b[2], 5);
  double c[3] = {0, 0, -5}, d[3] = {0, 0, 20};
  CLIPLINFENST(c[0], c[1], c[2], d[0], d[1], d[2], result);
  EXPECT_EQ(result, 1);
  EXPECT_NEAR(d[2], 9.9, 1e-12);
}

TEST_F(SectionBufferTest, AppendingPastTheLastEntryReportsOverflowAndDropsThePoint) {
  TempFolders dirs;
  const std::string name = dirs.Temp() + "/_OUT3.AUS";
  ASSERT_TRUE(W10Open(name));
  CDBUF.DBUFANZ = kSectionBufferEntries;
  int32_t status = 1;
  DBUFANH(3, 1, 1, 2, 3, status);
  EXPECT_EQ(status, 0);
  DBUFANH(4, 1, 9, 9, 9, status);
  EXPECT_EQ(status, -20);
  EXPECT_EQ(CDBUF.DBUFANZ, kSectionBufferEntries + 1);
  EXPECT_EQ(CDBUF.DBUF[kSectionBufferEntries][0], 1.0);
  W10Close(false);
  EXPECT_NE(TempFolders::Read(name).find("DBUFFER OVERFLOW!"), std::string::npos);
}

// The window test of a range: a box overlapping the window (touching
// counts) is inside, one beside it outside, and a range beyond the buffer
// is outside with its line on the debug file.
TEST_F(SectionBufferTest, ARangeIsInsideTheWindowWhenItsBoxOverlapsIt) {
  SETFENSTER(0, 0, 100, 100);
  const auto put = [](int32_t i, double x, double y) {
    CDBUF.DBUF[i][0] = x;
    CDBUF.DBUF[i][1] = y;
  };
  put(1, -50, 40), put(2, -10, 60), put(3, 0, 50);   // touches x = 0
  put(4, 150, 10), put(5, 120, -30), put(6, 101, 0);  // right of it
  put(7, -20, -20), put(8, 200, 200);                 // spans it
  struct Case {
    int32_t from, to, step, outside;
  } cases[] = {{1, 3, 1, 0}, {1, 2, 1, 1}, {4, 6, 1, 1}, {6, 4, -1, 1}, {8, 7, -1, 0}};
  for (const Case& c : cases) {
    int32_t outside = -1;
    POLYFENTEST(c.from, c.to, c.step, outside);
    EXPECT_EQ(outside, c.outside) << c.from << ".." << c.to;
  }
  TempFolders dirs;
  const std::string name = dirs.Temp() + "/_OUT3.AUS";
  ASSERT_TRUE(W10Open(name));
  int32_t outside = -1;
  POLYFENTEST(0, 3, 1, outside);
  EXPECT_EQ(outside, 1);
  POLYDRUCK(2, 3, 1);
  POLYDRUCK(kSectionBufferEntries, kSectionBufferEntries + 1, 1);
  W10Close(false);
  const std::string log = TempFolders::Read(name);
  EXPECT_NE(log.find("!!! Range-error!!! 0 10000"), std::string::npos);
  EXPECT_NE(log.find("ivon,ibis: 2 3"), std::string::npos);
  EXPECT_NE(log.find("-10.000000"), std::string::npos) << "entry 2 listed";
  EXPECT_NE(log.find("ivon,ibis: 10000 10001"), std::string::npos);
  EXPECT_EQ(log.find("!!! Range-error!!!"), log.rfind("!!! Range-error!!!", log.find("ivon,ibis: 10000")))
      << "the window test's line, then the listing's";
}

// Points on one line sorted along it: by x, by y on a vertical line, and
// left alone when they all coincide.
TEST_F(SectionBufferTest, PointsOnALineAreSortedAlongIt) {
  struct Case {
    std::vector<double> points, sorted;
  } cases[] = {
      {{3, 6, 1, 2, 4, 8, 2, 4}, {1, 2, 2, 4, 3, 6, 4, 8}},
      {{5, 3, 5, -1, 5, 7}, {5, -1, 5, 3, 5, 7}},
      {{1, 1, 5, 1, 1, 1, -2, 1}, {-2, 1, 1, 1, 1, 1, 5, 1}},
      {{2, 2, 2, 2}, {2, 2, 2, 2}},
  };
  for (Case& c : cases) {
    SORTLINPKT(c.points.data(), static_cast<int32_t>(c.points.size() / 2));
    EXPECT_EQ(c.points, c.sorted);
  }
}

}  // namespace
