#include "ElementTestEnv.h"
#include "PolyhedronBodies.h"
#include "kernel/export2d_polygons.h"
#include "kernel/module_line.h"
#include "kernel/outline_sides.h"
#include "kernel/section_cut_lines.h"
#include "kernel/section_outlines.h"
#include "kernel/views.h"
#include "tests/support/PlanOutputRecorders.h"
#include "support/ProgramStorey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using planbodies::P2;

// The storey band as the plan cuts ask for it.
class Band : public Export2DPolygons {
 public:
  double below = 0, above = 0;
  void GESCHSCHNITT(double& lower, double& upper) override {
    lower = CEXPPOLY.referenceHeight - below;
    upper = CEXPPOLY.referenceHeight + above;
  }
};

class SectionOutlinesTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    previous_ = SetExport2DPolygons(&band);
    SETFENSTER(-100.0, -100.0, 100.0, 100.0);
    CDBUF.DBUFUNT = 1;
    CDBUF.DBUFANZ = kSectionBufferEntries;
  }
  void TearDown() override {
    SetExport2DPolygons(previous_);
    ElementTest::TearDown();
  }
  static P2 At(int32_t e) { return {CDBUF.DBUF[e][0], CDBUF.DBUF[e][1]}; }
  Band band;

 private:
  Export2DPolygons* previous_ = nullptr;
};

TEST_F(SectionOutlinesTest, PositionFlagsFollowTheCutAndTheStoreyBand) {
  const int32_t box = planbodies::FaceList(planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3));
  const int32_t cone = planbodies::FaceList(planbodies::Frustum(0, 0, 3, 1, 0, 4, 8));
  const int32_t far = planbodies::FaceList(planbodies::Prism({{200, 0}, {204, 0}, {204, 3}, {200, 3}}, 0, 3));
  struct Case {
    int32_t faces;
    double h, band;
    int32_t cut, below, above, sloped;
  };
  const Case cases[] = {
      {box, 1.0, 0.0, 1, 0, 0, 0},   // no band: no parts below or above
      {box, 1.0, 0.5, 1, 1, 1, 0},
      {box, 3.0, 0.5, 1, 1, 1, 0},   // touching the top face
      {box, 5.0, 0.5, 0, 0, 0, 0},   // above the body and its band
      {box, 5.0, 2.5, 0, 1, 0, 0},
      {box, -1.0, 1.5, 0, 0, 1, 0},
      {cone, 2.0, 0.0, 1, 0, 0, 1},
      {far, 1.0, 0.5, 0, 0, 0, 0},   // outside the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    CEXPPOLY.referenceHeight = c.h;
    band.below = band.above = c.band;
    int32_t cut = -1, below = -1, above = -1, sloped = -1;
    SCHNLAGE(c.faces, cut, below, above, sloped);
    EXPECT_EQ(cut, c.cut);
    EXPECT_EQ(below, c.below);
    EXPECT_EQ(above, c.above);
    EXPECT_EQ(sloped, c.sloped);
  }
}

TEST_F(SectionOutlinesTest, ABodyOutsideTheWindowIsCutButWritesNothing) {
  const int32_t far = planbodies::FaceList(planbodies::Frustum(300, 0, 3, 1, 0, 4, 8));
  CEXPPOLY.referenceHeight = 1.0;
  int32_t cut = 0, chained = 0;
  KSCHNITT1(far, 1, cut, chained);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(CDBUF.DBUFANZ, kSectionBufferEntries);
  EXPECT_EQ(CDBUF.DBUFUNT, 1);
}

TEST_F(SectionOutlinesTest, APrismKeepsTheArcsOfItsBase) {
  // A half disc: the diameter from (0, 0) to (4, 0), the arc about (2, 0)
  // back through (3, sqrt 3) and (1, sqrt 3).
  const double s3 = std::sqrt(3.0);
  const auto arc = [&](double z) {
    const int32_t p[4] = {sectiontest::Pt(4, 0, z), sectiontest::Pt(3, s3, z), sectiontest::Pt(1, s3, z),
                          sectiontest::Pt(0, 0, z)};
    return Records().putFig(10, 1, 1, p, 4);
  };
  const auto line = [](double x0, double y0, double z0, double x1, double y1, double z1) {
    const int32_t a = sectiontest::Pt(x0, y0, z0), b = sectiontest::Pt(x1, y1, z1);
    const int32_t fig = sectiontest::Line(a, b, 1);
    PKTLOES(a);
    PKTLOES(b);
    return fig;
  };
  const int32_t bottom = sectiontest::Face(1, {line(0, 0, 0, 4, 0, 0), arc(0)});
  const int32_t top = sectiontest::Face(1, {line(0, 0, 3, 4, 0, 3), arc(3)});
  const int32_t side = sectiontest::Face(3, {line(0, 0, 0, 4, 0, 0), line(4, 0, 0, 4, 0, 3), line(4, 0, 3, 0, 0, 3),
                                              line(0, 0, 3, 0, 0, 0)});
  const int32_t faces = LISPUSH(LISPUSH(LISPUSH(0, side), top), bottom);
  CEXPPOLY.referenceHeight = 1.0;
  services.intParams = {{95, 6}, {96, 4}};  // the section's colour and line type
  int32_t cut = 0, chained = 0;
  KSCHNITT1(faces, 0, cut, chained);
  ASSERT_EQ(cut, 1);
  EXPECT_EQ(chained, 0);
  ASSERT_EQ(CDBUF.DBUFOFS - CDBUF.DBUFANZ, 3);  // two vertices and the closing point
  int arcs = 0;
  for (int32_t e = CDBUF.DBUFOFS; e > CDBUF.DBUFANZ + 1; --e) {
    EXPECT_EQ(CDBUF.DBUFATT[e][0], 6);
    if (CDBUF.DBUFATT[e][1] > 512) {
      ++arcs;
      EXPECT_EQ(CDBUF.DBUFATT[e][1], 4 + 512);
      EXPECT_NEAR(CDBUF.DBUF[e][3], 2.0, 1e-12);
      EXPECT_NEAR(CDBUF.DBUF[e][4], 0.0, 1e-12);
      EXPECT_NEAR(CDBUF.DBUF[e][5], 2.0, 1e-12);
    } else {
      EXPECT_EQ(CDBUF.DBUF[e][5], 0.0);
    }
  }
  EXPECT_EQ(arcs, 1);
  EXPECT_EQ(CDBUF.DBUF[CDBUF.DBUFANZ + 1][2], 1.0);  // the polygon's end
}

TEST_F(SectionOutlinesTest, FaceCrossingsSkipAVertexOnThePlaneAndSortAlongTheCut) {
  const auto face = [](const planbodies::Polygon3& p) {
    planbodies::Body b;
    b.faces.push_back(p);
    return LISVAL(planbodies::FaceList(b));
  };
  const int32_t tent = face({{0, 0, 0}, {4, 0, 0}, {2, 0, 2}});
  const int32_t wall = face({{1, 0, 0}, {1, 3, 0}, {1, 3, 2}, {1, 0, 2}});
  struct Case {
    int32_t face;
    double h;
    std::vector<P2> points;
  };
  const Case cases[] = {
      {tent, 2.0, {}},                  // the apex at the height counts as below
      {tent, 1.0, {{1, 0}, {3, 0}}},    // sorted by x
      {wall, 1.0, {{1, 0}, {1, 3}}},    // one x: sorted by y
      {wall, 2.0, {}},                  // the top edge on the plane: all below
      {wall, 0.0, {{1, 0}, {1, 3}}},    // the bottom edge on it: the upright edges cross there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    CEXPPOLY.referenceHeight = c.h;
    int32_t count = -1;
    FLSCHNITT(c.face, 1, count);
    ASSERT_EQ(count, static_cast<int32_t>(c.points.size()));
    for (int32_t i = 0; i < count; ++i) {
      EXPECT_NEAR(At(1 + i).x, c.points[i].x, 1e-12);
      EXPECT_NEAR(At(1 + i).y, c.points[i].y, 1e-12);
    }
  }
}

TEST_F(SectionOutlinesTest, ChainingJoinsNearlyMeetingSegmentsIntoCounterClockwisePolygons) {
  // The sides of a square and of a triangle apart from it, in no order,
  // some reversed, their ends off by up to 1e-5.
  const double d = 1e-5;
  const std::vector<std::array<P2, 2>> segments = {
      {{{2, 2}, {0, 2 + d}}}, {{{5, 0}, {7, 0}}},   {{{0, 0}, {2, d}}},
      {{{6, 2}, {7, 0}}},     {{{2, 0}, {2, 2}}},   {{{0, 0}, {0, 2}}},
      {{{5, 0}, {6, 2 - d}}},
  };
  int32_t e = 1;
  int16_t colour = 1;
  for (const auto& s : segments) {
    for (const P2& p : s) {
      CDBUF.DBUF[e][0] = p.x;
      CDBUF.DBUF[e][1] = p.y;
      CDBUF.DBUF[e][2] = 0.0;
      CDBUF.DBUFATT[e][0] = colour;
      CDBUF.DBUFATT[e][1] = 1;
      ++e;
    }
    ++colour;
  }
  CDBUF.DBUFOFS = kSectionBufferEntries;
  int32_t n = 0;
  SEGPOLY(1, e - 1, n);
  EXPECT_EQ(n, 5 + 4);
  CDBUF.DBUFANZ = CDBUF.DBUFOFS - n;
  const auto polygons = planbodies::TopPolygons();
  ASSERT_EQ(polygons.size(), 2u);
  std::vector<double> areas;
  for (const auto& p : polygons) {
    EXPECT_LT(std::hypot(p.front().x - p.back().x, p.front().y - p.back().y), 2e-5);
    areas.push_back(-planbodies::SignedArea(p));  // positive in ascending order
  }
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 2.0, 1e-4);
  EXPECT_NEAR(areas[1], 4.0, 1e-4);
  // Each polygon's lowest entry ends it: marked, and no edge follows.
  for (int32_t k = CDBUF.DBUFANZ + 1; k <= CDBUF.DBUFOFS; ++k) {
    if (CDBUF.DBUF[k][2] == 1.0) {
      EXPECT_EQ(CDBUF.DBUFATT[k][0], 0);
    }
  }
}

TEST_F(SectionOutlinesTest, ABodyOfMoreCrossingsThanTheBufferHoldsStaysInsideIt) {
  // 5200 sloped sides: 10400 crossing points for 10000 entries.
  const int32_t cone = planbodies::FaceList(planbodies::Frustum(0, 0, 30, 10, 0, 4, 5200));
  const int32_t level = planbodies::FaceList(planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3));
  CEXPPOLY.referenceHeight = 2.0;
  int32_t cut = 0, chained = 0;
  KSCHNITT1(cone, 1, cut, chained);
  EXPECT_EQ(cut, 1);
  EXPECT_GE(CDBUF.DBUFANZ, CDBUF.DBUFUNT - 1);
  EXPECT_LE(CDBUF.DBUFOFS, kSectionBufferEntries);
  // The buffer still serves the next body.
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kSectionBufferEntries;
  KSCHNITT1(level, 1, cut, chained);
  EXPECT_EQ(CDBUF.DBUFUNT, 6);
  // Open segments of the mesh-like body stop where the top region begins.
  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = 9000;
  int32_t segments = 0;
  FLASCHNITT(cone, 1, cut, segments);
  EXPECT_LE(CDBUF.DBUFUNT, 9001);
  EXPECT_EQ(CDBUF.DBUFANZ, 9000);
}

TEST_F(SectionOutlinesTest, AVoidThroughAnLShapedWallIsSplicedIntoItsCut) {
  // The wall's cut in the lower stack, the void's (exactly the wall's
  // thickness) in the top region; both traversed the same way round.
  const int32_t wall = planbodies::FaceList(
      planbodies::Prism({{0, 0}, {5, 0}, {5, 0.3}, {0.3, 0.3}, {0.3, 4}, {0, 4}}, 0, 2.5));
  const int32_t hole = planbodies::FaceList(planbodies::Prism({{2, 0}, {3, 0}, {3, 0.3}, {2, 0.3}}, 0.5, 2));
  CEXPPOLY.referenceHeight = 1.0;
  int32_t cut = 0, chained = 0;
  KSCHNITT1(wall, 1, cut, chained);
  ASSERT_EQ(CDBUF.DBUFUNT, 8);
  CDBUF.DBUFANZ = kSectionBufferEntries;
  KSCHNITT1(hole, 0, cut, chained);
  ASSERT_EQ(CDBUF.DBUFOFS - CDBUF.DBUFANZ, 5);
  int32_t s1 = 1, e1 = 0, s2 = 0, e2 = 0, n = 0, flag = -1;
  BOGSEITEN(s1, e1, s2, e2, n, flag);
  EXPECT_EQ(flag, 1);  // no two long sides: the whole outline is one
  int32_t last = n;
  LEERAUSSP(s1, e1, s2, e2, last, 2, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(last, 7 + 4);
  // Drawn: the wall's outline less the opening on both faces of the leg;
  // of the void only its two jambs.
  double wallDrawn = 0;
  for (int32_t e = 1; e < last; ++e)
    if (CDBUF.DBUFATT[e][0] != 0 && CDBUF.DBUFATT[e][1] != 0)
      wallDrawn += std::hypot(At(e + 1).x - At(e).x, At(e + 1).y - At(e).y);
  EXPECT_NEAR(wallDrawn, 18.0 - 2.0, 1e-9);
  double jambs = 0;
  for (int32_t e = CDBUF.DBUFOFS; e - 1 > CDBUF.DBUFANZ; --e)
    if (CDBUF.DBUFATT[e][0] != 0) jambs += std::hypot(At(e - 1).x - At(e).x, At(e - 1).y - At(e).y);
  EXPECT_NEAR(jambs, 0.6, 1e-9);
}

TEST_F(SectionOutlinesTest, AnAreaIsItsOutlineWhenLevelElseOpenSegments) {
  planbodies::Body level, upright;
  level.faces.push_back({{0, 0, 1}, {3, 0, 1}, {3, 2, 1}, {0, 2, 1}});
  upright.faces.push_back({{0, 0, 0}, {3, 0, 0}, {3, 0, 2}, {0, 0, 2}});
  CEXPPOLY.referenceHeight = 1.0;
  int32_t cut = 0, segments = -1;
  FLASCHNITT(planbodies::FaceList(level), 1, cut, segments);
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(segments, 0);
  EXPECT_EQ(CDBUF.DBUFUNT, 1 + 5);
  EXPECT_NEAR(std::fabs(planbodies::SignedArea(planbodies::TopPolygons().front())), 6.0, 1e-12);

  CDBUF.DBUFUNT = 1;
  CDBUF.DBUFANZ = kSectionBufferEntries;
  FLASCHNITT(planbodies::FaceList(upright), 1, cut, segments);
  EXPECT_EQ(segments, 1);
  ASSERT_EQ(CDBUF.DBUFUNT, 3);
  EXPECT_NE(CDBUF.DBUFATT[1][0], 0);
  EXPECT_EQ(CDBUF.DBUFATT[2][0], 0);
  EXPECT_NEAR(std::fabs(At(1).x - At(2).x), 3.0, 1e-12);
}

TEST_F(SectionOutlinesTest, SectionAttributesReplaceOnlyDrawnEdges) {
  struct Case {
    int32_t mode, colour, lineType, wantColour, wantType;
  };
  services.intParams = {{95, 6}, {96, 4}, {97, 0}, {98, 3}};
  for (const Case& c : {Case{5, 1, 1, 6, 4}, Case{5, 0, 1, 0, 1}, Case{6, 2, 1, 2, 3}, Case{0, 5, 2, 0, 2},
                        Case{4, 5, 2, 7, 2}, /* no marker colour */ Case{2, 5, 2, 5, 2}}) {
    int32_t colour = c.colour, lineType = c.lineType;
    ATTRMODUS(c.mode, colour, lineType);
    EXPECT_EQ(colour, c.wantColour) << c.mode;
    EXPECT_EQ(lineType, c.wantType) << c.mode;
  }
}

// Cut lines of a face and the storey clip of the top polygon.

TEST_F(SectionOutlinesTest, CutPointsOfAnOutlineAreSortedAndPaired) {
  // An outline crossing z = 1 four times (a comb of two teeth), and one
  // touching it at a vertex.
  const std::vector<std::array<double, 3>> comb = {{0, 0, 0}, {5, 0, 0}, {5, 0, 2}, {4, 0, 2},
                                                   {4, 0, 0.5}, {1, 0, 0.5}, {1, 0, 2}, {0, 0, 2}};
  const std::vector<std::array<double, 3>> touching = {{0, 0, 0}, {2, 0, 1}, {4, 0, 0}};
  struct Case {
    const std::vector<std::array<double, 3>>* outline;
    std::vector<double> xs;
  };
  for (const Case& c : {Case{&comb, {0, 1, 4, 5}}, Case{&touching, {}}}) {
    const auto& o = *c.outline;
    for (size_t i = 0; i < o.size(); ++i)
      for (int k = 0; k < 3; ++k) CDBUF.DBUF[1 + i][k] = o[i][k];
    double points[2 * 10] = {};
    int32_t count = -1;
    SCHNHOEHEPKT(1.0, CDBUF.DBUF, 1, static_cast<int32_t>(o.size()), points, 10, count);
    ASSERT_EQ(count, static_cast<int32_t>(c.xs.size()));
    for (int32_t i = 0; i < count; ++i) EXPECT_NEAR(points[2 * i], c.xs[i], 1e-12);
    // Written as lines of the 2D drawing: segments 1-2, 3-4 in the pen given.
    RecordingExport2DPolygons lines;
    Export2DPolygons* previous = SetExport2DPolygons(&lines);
    SCHNHOEHE(1.0, 5, 2, CDBUF.DBUF, 1, static_cast<int32_t>(o.size()), 2, 7);
    SetExport2DPolygons(previous);
    ASSERT_EQ(lines.calls.size(), c.xs.size() / 2);
    for (size_t i = 0; i < lines.calls.size(); ++i) {
      EXPECT_EQ(lines.calls[i].args, (std::vector<int32_t>{7, 5, 2}));
      EXPECT_NEAR(lines.calls[i].points[0], c.xs[2 * i], 1e-12);
      EXPECT_NEAR(lines.calls[i].points[2], c.xs[2 * i + 1], 1e-12);
    }
  }
}

TEST_F(SectionOutlinesTest, StoreyClipCutsTheTopPolygonAtTheStoreyHeights) {
  const ProgramStorey storey(0.0, 3.0);
  services.intParams = {{302, 9}, {303, 2}};
  // In the top view: a square in the (x, z) plane from z -1 to 4.
  const auto put = [](std::vector<std::array<double, 3>> pts) {
    for (size_t k = 0; k < pts.size(); ++k) {
      const int32_t e = DBUFTOP(static_cast<int32_t>(k + 1));
      for (int i = 0; i < 3; ++i) CDBUF.DBUF[e][i] = pts[k][i];
      CDBUF.DBUFATT[e][0] = 1;
      CDBUF.DBUFATT[e][1] = 1;
    }
  };
  put({{0, 0, -1}, {2, 0, -1}, {2, 0, 4}, {0, 0, 4}});
  CDBUF.DBUFANZ = 1;
  int32_t n = 4;
  ZCLIPPOLY(n);
  ASSERT_EQ(n, 4);
  int cutEdges = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const double z = CDBUF.DBUF[DBUFTOP(k)][2];
    EXPECT_GE(z, 0.0);
    EXPECT_LE(z, 3.0);
    if (CDBUF.DBUFATT[DBUFTOP(k)][0] == 9) ++cutEdges;
  }
  EXPECT_EQ(cutEdges, 2);
  EXPECT_EQ(CDBUF.DBUFANZ, 1);
  // Wholly inside: as it was.
  put({{0, 0, 1}, {2, 0, 1}, {2, 0, 2}});
  n = 3;
  ZCLIPPOLY(n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(CDBUF.DBUF[DBUFTOP(3)][2], 2.0);
}

}  // namespace
