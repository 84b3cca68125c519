#include "KernelTestEnv.h"
#include "kernel/outline_sides.h"
#include "kernel/cut_wall.h"
#include "kernel/export2d_polygons.h"
#include "kernel/wall_export.h"
#include "kernel/section_buffer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

struct Pt {
  double x, y;
  int16_t colour = 1, lineType = 1;
  double cx = 0, cy = 0, r = 0;
};

// The lower stack from entry 1 (DBUFUNT after it).
void PutOutline(const std::vector<Pt>& pts) {
  for (size_t i = 0; i < pts.size(); ++i) {
    double* e = CDBUF.DBUF[i + 1];
    e[0] = pts[i].x;
    e[1] = pts[i].y;
    e[2] = 0;
    e[3] = pts[i].cx;
    e[4] = pts[i].cy;
    e[5] = pts[i].r;
    CDBUF.DBUFATT[i + 1][0] = pts[i].colour;
    CDBUF.DBUFATT[i + 1][1] = pts[i].lineType;
  }
  CDBUF.DBUFUNT = static_cast<int32_t>(pts.size()) + 1;
}

// The void polygon from entry 10000 down, closed, its lowest entry marked.
void PutVoid(const std::vector<std::array<double, 2>>& pts) {
  int32_t e = kSectionBufferEntries;
  for (const auto& p : pts) {
    CDBUF.DBUF[e][0] = p[0];
    CDBUF.DBUF[e][1] = p[1];
    CDBUF.DBUF[e][2] = 0;
    CDBUF.DBUFATT[e][0] = 5;
    CDBUF.DBUFATT[e][1] = 1;
    --e;
  }
  CDBUF.DBUF[e + 1][2] = 1.0;
  CDBUF.DBUFOFS = kSectionBufferEntries;
  CDBUF.DBUFANZ = e;
}

std::vector<std::array<double, 2>> VoidPoints() {
  std::vector<std::array<double, 2>> v;
  for (int32_t e = CDBUF.DBUFOFS; e > CDBUF.DBUFANZ; --e) v.push_back({CDBUF.DBUF[e][0], CDBUF.DBUF[e][1]});
  return v;
}

using OutlineSidesTest = KernelTest;

TEST_F(OutlineSidesTest, SidesOfRectanglesArcWallsAndOtherOutlines) {
  const double r1 = 5, r2 = 5.3;
  const auto arc = [](double x, double y, double r) {
    Pt p{x, y};
    p.lineType = 1 + 512;
    p.r = r;
    return p;
  };
  // A curved wall: inner arc (0 -> 90 degrees about the origin), end cap,
  // outer arc back, end cap. Its rotation by one puts the outer arc last.
  const std::vector<Pt> curved = {arc(r1, 0, r1), arc(r1 * 0.6, r1 * 0.8, r1), Pt{0, r1}, arc(0, r2, r2),
                                  arc(r2 * 0.6, r2 * 0.8, r2), Pt{r2, 0}, Pt{r1, 0}};
  std::vector<Pt> wrapped = {Pt{r1 * 0.6, r1 * 0.8}, Pt{0, r1}, arc(0, r2, r2), arc(r2 * 0.6, r2 * 0.8, r2),
                             Pt{r2, 0}, arc(r1, 0, r1), Pt{r1 * 0.6, r1 * 0.8}};
  wrapped[0] = arc(r1 * 0.6, r1 * 0.8, r1);
  wrapped[1].lineType = 1;
  struct Case {
    const char* name;
    std::vector<Pt> outline;
    int32_t flag, s1, e1, s2, e2;
  };
  const std::vector<Case> cases = {
      {"rectangle", {Pt{0, 0}, Pt{10, 0}, Pt{10, 1}, Pt{0, 1}, Pt{0, 0}}, 0, 1, 2, 3, 4},
      {"curved wall", curved, 0, 1, 3, 4, 6},
      {"wrapping arc run", wrapped, 0, 1, 3, 4, 6},
      {"straight hexagon", {Pt{0, 0}, Pt{4, 0}, Pt{5, 1}, Pt{4, 2}, Pt{0, 2}, Pt{-1, 1}, Pt{0, 0}}, 1, 1, 7, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOutline(c.outline);
    int32_t s1 = 1, e1 = 0, s2 = 0, e2 = 0, n = 0, flag = -1;
    BOGSEITEN(s1, e1, s2, e2, n, flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(s1, c.s1);
    EXPECT_EQ(e1, c.e1);
    EXPECT_EQ(s2, c.s2);
    EXPECT_EQ(e2, c.e2);
    if (c.flag == 0 && c.outline.size() > 5) {
      // The arc run begins at entry 1.
      EXPECT_DOUBLE_EQ(CDBUF.DBUF[1][0], r1);
      EXPECT_DOUBLE_EQ(CDBUF.DBUF[1][1], 0);
      double cx = -1, cy = -1;
      int32_t same = -1;
      BOGGLEICH(s1, e1, s2, e2, cx, cy, same);
      EXPECT_EQ(same, 0);  // concentric, each side of its own radius
    }
  }
  // An inner mark (two polygons) keeps the outline whole.
  PutOutline(curved);
  CDBUF.DBUF[3][2] = 1.0;
  int32_t s1 = 1, e1 = 0, s2 = 0, e2 = 0, n = 0, flag = -1;
  BOGSEITEN(s1, e1, s2, e2, n, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(e1, 7);
}

TEST_F(OutlineSidesTest, SidesOnOneCircleOrNot) {
  const auto arc = [](double cx, double r) {
    Pt p{0, 0};
    p.lineType = 513;
    p.cx = cx;
    p.r = r;
    return p;
  };
  struct Case {
    const char* name;
    std::vector<Pt> outline;
    int32_t s1, e1, s2, e2, flag;
    double cx;
  };
  const std::vector<Case> cases = {
      {"concentric", {arc(2, 5), arc(2, 5), Pt{0, 0}, arc(2, 6), arc(2, 6), Pt{0, 0}}, 1, 3, 4, 6, 0, 2},
      {"other centre", {arc(2, 5), arc(2, 5), Pt{0, 0}, arc(3, 6), arc(3, 6), Pt{0, 0}}, 1, 3, 4, 6, 1, 0},
      {"radius changes", {arc(2, 5), arc(2, 5.5), Pt{0, 0}, arc(2, 6), arc(2, 6), Pt{0, 0}}, 1, 3, 4, 6, 1, 0},
      {"arc and straight mixed", {arc(2, 5), Pt{0, 0}, Pt{0, 0}, arc(2, 6), arc(2, 6), Pt{0, 0}}, 1, 3, 4, 6, 1, 0},
      {"single straight edges", {Pt{0, 0}, Pt{0, 0}, Pt{0, 0}, Pt{0, 0}, Pt{0, 0}}, 1, 2, 3, 4, 0, 0},
      {"straight runs", {Pt{0, 0}, Pt{0, 0}, Pt{0, 0}, Pt{0, 0}, Pt{0, 0}}, 1, 3, 3, 4, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOutline(c.outline);
    double cx = -1, cy = -1;
    int32_t flag = -1;
    BOGGLEICH(c.s1, c.e1, c.s2, c.e2, cx, cy, flag);
    EXPECT_EQ(flag, c.flag);
    if (flag == 0) {
      EXPECT_DOUBLE_EQ(cx, c.cx);
    }
  }
}

TEST_F(OutlineSidesTest, PointTestsOnSegments) {
  EXPECT_EQ(PKTZWISCHEN(0, 0, 1, 1, 2, 2), 1);
  EXPECT_EQ(PKTZWISCHEN(0, 0, 2 + 1e-7, 1, 2, 2), 1);
  EXPECT_EQ(PKTZWISCHEN(0, 0, 2.1, 1, 2, 2), 0);
  EXPECT_EQ(STRECKEIN(1, 0, 3, 0, 0, 0, 4, 0), 1);  // inside, same way
  EXPECT_EQ(STRECKEIN(3, 0, 1, 0, 0, 0, 4, 0), 0);  // the other way
  EXPECT_EQ(STRECKEIN(1, 0, 5, 0, 0, 0, 4, 0), 0);  // beyond the end
  EXPECT_EQ(STRECKEIN(1, 0.1, 3, 0.1, 0, 0, 4, 0), 0);
  EXPECT_EQ(STRECKEIN(1, 0, 3, 0, 2, 2, 2, 2), 0);  // P = Q
}

// A wall 10 long, 0.3 thick, traversed clockwise, its long sides first and
// third; an opening through it from x 4 to 6.
const std::vector<Pt> kWall = {Pt{0, 0.3}, Pt{10, 0.3}, Pt{10, 0}, Pt{0, 0}, Pt{0, 0.3}};

TEST_F(OutlineSidesTest, AnOpeningThroughAWallInterruptsBothSides) {
  PutOutline(kWall);
  // The void's cut, clockwise, with a repeated and a collinear point.
  PutVoid({{4, 0}, {4, 0.15}, {4, 0.3}, {6, 0.3}, {6, 0.3}, {6, 0}, {4, 0}});
  int32_t s1 = 1, e1 = 0, s2 = 0, e2 = 0, n = 0, flag = -1;
  BOGSEITEN(s1, e1, s2, e2, n, flag);
  ASSERT_EQ(flag, 0);
  int32_t last = n;
  LEERAUSSP(s1, e1, s2, e2, last, 7, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(VoidPoints().size(), 5u);  // tidied: four corners and the closing point
  EXPECT_EQ(last, 9);
  EXPECT_EQ(e1, 4);
  EXPECT_EQ(s2, 5);
  EXPECT_EQ(e2, 8);
  struct Want {
    double x, y;
    int16_t lineType;
  };
  const Want want[] = {{0, 0.3, 1}, {4, 0.3, 0}, {6, 0.3, 1}, {10, 0.3, 1},
                       {10, 0, 1},  {6, 0, 0},   {4, 0, 1},   {0, 0, 1}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[1 + i][0], want[i].x);
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[1 + i][1], want[i].y);
    EXPECT_EQ(CDBUF.DBUFATT[1 + i][1], want[i].lineType);
  }
  // The void's edges on the sides are not drawn; its jambs are, at z = -7.
  int drawn = 0;
  for (int32_t e = CDBUF.DBUFOFS; e - 1 > CDBUF.DBUFANZ; --e) {
    if (CDBUF.DBUFATT[e][0] != 0) ++drawn;
    EXPECT_EQ(CDBUF.DBUF[e][2], -7.0);
  }
  EXPECT_EQ(drawn, 2);
  EXPECT_EQ(CDBUF.DBUF[CDBUF.DBUFANZ + 1][2], 1.0);
}

TEST_F(OutlineSidesTest, SplicingCasesAlongOneSide) {
  // The first side runs through corners at x 5 and 7: entries 1 to 4.
  const std::vector<Pt> kinked = {Pt{0, 0.3}, Pt{5, 0.3}, Pt{7, 0.3}, Pt{10, 0.3}, Pt{10, 0}, Pt{0, 0}, Pt{0, 0.3}};
  std::vector<Pt> invisible = kinked;
  invisible[1].colour = 0;
  struct Case {
    const char* name;
    std::vector<Pt> wall;
    std::vector<std::array<double, 2>> hole;
    int32_t inserted;
    bool opened;
  };
  const std::vector<Case> cases = {
      // Counter-clockwise: its edge runs against the side.
      {"opposite direction", kinked, {{5, 0}, {7, 0}, {7, 0.3}, {5, 0.3}, {5, 0}}, 0, false},
      {"from a corner", kinked, {{5, 0}, {5, 0.3}, {6, 0.3}, {6, 0}, {5, 0}}, 1, true},
      {"filling an edge", kinked, {{5, 0}, {5, 0.3}, {7, 0.3}, {7, 0}, {5, 0}}, 0, true},
      {"inside an edge", kinked, {{1, 0}, {1, 0.3}, {2, 0.3}, {2, 0}, {1, 0}}, 2, true},
      {"edge of colour 0", invisible, {{5, 0}, {5, 0.3}, {7, 0.3}, {7, 0}, {5, 0}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOutline(c.wall);
    PutVoid(c.hole);
    // Only the first side: the void's edge on the second is left alone.
    int32_t s1 = 1, e1 = 4, s2 = 0, e2 = 0, last = 7, flag = -1;
    LEERAUSSP(s1, e1, s2, e2, last, 1, flag);
    EXPECT_EQ(last - 7, c.inserted);
    EXPECT_EQ(e1 - 4, c.inserted);
    EXPECT_EQ(flag, c.opened ? 0 : 1);
  }
}

TEST_F(OutlineSidesTest, AVoidInACurvedWallKeepsTheSidesArcs) {
  // A side along an arc edge of radius 5 about (0, -5) from (-3, -1) to
  // (3, -1): the void's edge on its chord takes the arc values.
  Pt a{-3, -1};
  a.lineType = 513;
  a.cx = 0;
  a.cy = -5;
  a.r = 5;
  PutOutline({a, Pt{3, -1}, Pt{3, -2}, Pt{-3, -2}, Pt{-3, -1}});
  PutVoid({{-1, -1.5}, {-1, -1}, {1, -1}, {1, -1.5}, {-1, -1.5}});
  int32_t s1 = 1, e1 = 2, s2 = 0, e2 = 0, last = 5, flag = -1;
  LEERAUSSP(s1, e1, s2, e2, last, 1, flag);
  ASSERT_EQ(last, 7);
  for (int32_t e = 1; e <= 3; ++e) {
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[e][5], 5.0) << e;
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[e][4], -5.0) << e;
  }
  EXPECT_EQ(CDBUF.DBUF[kSectionBufferEntries - 1][5], 5.0);  // the void's edge (-1,-1) -> (1,-1)
}

TEST_F(OutlineSidesTest, CollinearVoidPointsGoAlsoAcrossTheClosingPoint) {
  // Starts in the middle of an edge: (2, 0) lies between (4, 0) and (0, 0).
  PutVoid({{2, 0}, {4, 0}, {4, 2}, {2, 2}, {0, 2}, {0, 0}, {2, 0}});
  DBUFKOLLIN();
  const auto v = VoidPoints();
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v.front(), v.back());
  for (const auto& p : v) EXPECT_FALSE(p[0] == 2 && (p[1] == 0 || p[1] == 2)) << p[0] << " " << p[1];
}

// The closing test of a plan cut: which outlines are walls, and their sides.
TEST_F(OutlineSidesTest, TheClosingTestTakesTwoSidedRingsAsWalls) {
  const double r1 = 5, r2 = 5.3;
  const auto arc = [](double x, double y, double r, double cx = 0) {
    Pt p{x, y};
    p.lineType = 1 + 512;
    p.cx = cx;
    p.r = r;
    return p;
  };
  const std::vector<Pt> curved = {arc(r1, 0, r1), arc(r1 * 0.6, r1 * 0.8, r1), Pt{0, r1}, arc(0, r2, r2),
                                  arc(r2 * 0.6, r2 * 0.8, r2), Pt{r2, 0}, Pt{r1, 0}};
  std::vector<Pt> offCentre = curved;
  for (int i : {3, 4}) offCentre[static_cast<size_t>(i)].cx = 0.5;
  std::vector<Pt> twoRings = kWall;
  struct Case {
    const char* name;
    std::vector<Pt> outline;
    bool wall;
    KernelWallSides sides;
    double firstX, firstY;  // entry 1 afterwards
  };
  const std::vector<Case> cases = {
      {"long side first", kWall, true, {1, 2, 3, 4, 5}, 0, 0.3},
      // The short end first: the ring starts one corner later.
      {"end first", {Pt{0, 0}, Pt{0, 0.3}, Pt{10, 0.3}, Pt{10, 0}, Pt{0, 0}}, true, {1, 2, 3, 4, 5}, 0, 0.3},
      {"curved", curved, true, {1, 3, 4, 6, 7}, r1, 0},
      {"sides about two centres", offCentre, false, {}, r1, 0},
      {"hexagon", {Pt{0, 0}, Pt{4, 0}, Pt{5, 1}, Pt{4, 2}, Pt{0, 2}, Pt{-1, 1}, Pt{0, 0}}, false, {}, 0, 0},
      {"open", {Pt{0, 0.3}, Pt{10, 0.3}, Pt{10, 0}, Pt{0, 0}, Pt{0, 0.2}}, false, {}, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOutline(c.outline);
    CWANDSEIT = {};
    CEXPPOLY.result = 1;
    SCHNPOLYTEST();
    EXPECT_EQ(CSCHNWAND.found, c.wall ? 1 : 0);
    EXPECT_EQ(CEXPPOLY.result, c.wall ? 0 : 1);
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[1][0], c.firstX);
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[1][1], c.firstY);
    if (!c.wall) continue;
    const KernelWallSides& s = CWANDSEIT;
    EXPECT_EQ(std::vector<int32_t>({s.WSEITA1, s.WSEITA2, s.WSEITB1, s.WSEITB2, s.WUMRANZ}),
              std::vector<int32_t>({c.sides.WSEITA1, c.sides.WSEITA2, c.sides.WSEITB1, c.sides.WSEITB2,
                                    c.sides.WUMRANZ}));
    EXPECT_NEAR(CSCHNWAND.cx, 0, 1e-12);
    EXPECT_NEAR(CSCHNWAND.cy, 0, 1e-12);
  }
  // The turned ring keeps each edge's look with the edge.
  std::vector<Pt> marked = cases[1].outline;
  marked[1].colour = 4;  // the long side from (0, 0.3) to (10, 0.3)
  PutOutline(marked);
  SCHNPOLYTEST();
  EXPECT_EQ(CDBUF.DBUFATT[1][0], 4);
  EXPECT_EQ(CDBUF.DBUF[5][2], 1.0);
  // Two polygons are no wall.
  PutOutline(twoRings);
  CDBUF.DBUF[5][2] = 1.0;
  CDBUF.DBUF[3][2] = 1.0;
  CEXPPOLY.result = 1;
  SCHNPOLYTEST();
  EXPECT_EQ(CSCHNWAND.found, 0);
}

TEST_F(OutlineSidesTest, AVoidThroughAWallShapedCutIsSplicedIntoItsSides) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 2>> ring;
    int32_t result;  // the descriptor's result word
    int32_t flag, last;
  };
  const std::vector<Case> cases = {
      {"clockwise", {{4, 0}, {4, 0.3}, {6, 0.3}, {6, 0}, {4, 0}}, 0, 0, 9},
      {"counter-clockwise", {{4, 0}, {6, 0}, {6, 0.3}, {4, 0.3}, {4, 0}}, 0, 0, 9},
      {"inside", {{4, 0.1}, {4, 0.2}, {6, 0.2}, {6, 0.1}, {4, 0.1}}, 0, 1, 5},
      {"written as polylines", {{4, 0}, {4, 0.3}, {6, 0.3}, {6, 0}, {4, 0}}, 1, 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutOutline(kWall);
    CEXPPOLY.result = 1;
    SCHNPOLYTEST();
    CEXPPOLY.result = c.result;
    PutVoid(c.ring);
    int32_t flag = -1;
    POLYABZUG(7, flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(CWANDSEIT.WUMRANZ, c.last);
    if (c.flag != 0) continue;
    EXPECT_EQ(CEXPPOLY.last, c.last);
    // The sides are cut at x 4 and 6, the stretches between open.
    EXPECT_EQ(std::vector<int32_t>({CWANDSEIT.WSEITA2, CWANDSEIT.WSEITB1, CWANDSEIT.WSEITB2}),
              std::vector<int32_t>({4, 5, 8}));
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[2][0], 4);
    EXPECT_EQ(CDBUF.DBUFATT[2][1], 0);
    EXPECT_DOUBLE_EQ(CDBUF.DBUF[6][0], 6);
    EXPECT_EQ(CDBUF.DBUFATT[6][1], 0);
    // The ring runs as the outline does, marked for the 2D wall's opening.
    const std::vector<std::array<double, 2>> ring = VoidPoints();
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(ring[1], (std::array<double, 2>{4, 0.3}));
    for (int32_t e = CDBUF.DBUFOFS; e - 1 > CDBUF.DBUFANZ; --e) EXPECT_EQ(CDBUF.DBUF[e][2], -7.0);
    EXPECT_EQ(CDBUF.DBUF[CDBUF.DBUFANZ + 1][2], 1.0);
  }
}

}  // namespace
