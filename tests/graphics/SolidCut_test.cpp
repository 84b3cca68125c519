// Cut lines of solids in plan and section views: which cuts and which edges
// each view mode draws, and the cut lines against the plane cut by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geom/Umriss.h"
#include "graphics/HSchnitt.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/SolidCut.h"
#include "graphics/VisitorGraf.h"
#include "kernel/ElementTestEnv.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/SectionTestKit.h"
#include "model/AObj.h"
#include "store/MemMem.h"

namespace {

class CutRecorder : public VisitorGraf {
 public:
  void LineOut(const Punkt3D& a, const Punkt3D& b, int32_t tagA, int32_t tagB) override {
    // Cut lines carry (-2, -2); the edges their points.
    (tagA == -2 && tagB == -2 ? lines : edgeLines).push_back({a, b});
  }
  struct Seg {
    Punkt3D a, b;
  };
  std::vector<Seg> edgeLines;
  struct EdgeState {
    int32_t mode;
    double low, high;
    int32_t enabled;
  };
  std::vector<Seg> lines;
  std::vector<EdgeState> edges;

  SolidEdgeDrawer Edges() {
    return [this]() {
      edges.push_back({View().viewId, View().depthLow, View().depthHigh, View().enabled});
    };
  }
  // The length of the lines at height z.
  double LengthAt(double z) const {
    double l = 0;
    for (const Seg& s : lines) {
      EXPECT_EQ(s.a.z, s.b.z);
      if (s.a.z == z) l += std::hypot(s.b.x - s.a.x, s.b.y - s.a.y);
    }
    return l;
  }
};

using SolidCutTest = ElementTest;

const planbodies::Body& BoxBody() {
  static const auto box = planbodies::Prism({{0, 0}, {4, 0}, {4, 3}, {0, 3}}, 0, 3);
  return box;
}

TEST_F(SolidCutTest, PlanModesDrawTheirCutsAndEdges) {
  const int32_t faces = planbodies::FaceList(BoxBody());
  struct Case {
    int32_t mode;
    double lowLength, highLength;
    size_t edgeCalls;
  };
  const Case cases[] = {
      {0, 0.0, 0.0, 1},    // no cut: the edges only
      {1, 14.0, 14.0, 1},  // both heights and the edges between them
      {2, 14.0, 0.0, 0},   // the lower height only, no edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CutRecorder v;
    v.View().viewId = c.mode;
    v.View().depthLow = 1.0;
    v.View().depthHigh = 2.0;
    DrawSolidCut(v, 0, &faces, 1, nullptr, 0, v.Edges());
    EXPECT_NEAR(v.LengthAt(1.0), c.lowLength, 1e-9);
    EXPECT_NEAR(v.LengthAt(2.0), c.highLength, 1e-9);
    EXPECT_EQ(v.lines.size(), (c.lowLength > 0 ? 4u : 0u) + (c.highLength > 0 ? 4u : 0u));
    ASSERT_EQ(v.edges.size(), c.edgeCalls);
    if (c.edgeCalls != 0) {
      EXPECT_EQ(v.edges[0].mode, c.mode);
      EXPECT_EQ(v.edges[0].low, 1.0);
      EXPECT_EQ(v.edges[0].high, 2.0);
    }
    EXPECT_EQ(v.View().viewId, c.mode);  // the scope gives the view state back
  }
}

TEST_F(SolidCutTest, CutLinesOfASlopedBodyLieOnThePlaneCut) {
  // An octagonal frustum, radius 2 at z 0 and 1 at z 2: cut at z its
  // section is the octagon of radius 2 - z / 2.
  const int n = 8;
  const auto body = planbodies::Frustum(0, 0, 2, 1, 0, 2, n);
  const int32_t faces = planbodies::FaceList(body);
  for (const double z : {0.5, 1.0, 1.75}) {
    SCOPED_TRACE(z);
    CutRecorder v;
    v.View().viewId = 2;
    v.View().depthLow = z;
    v.View().depthHigh = 3.0;
    DrawSolidCut(v, 0, &faces, 1, nullptr, 0, v.Edges());
    const double r = 2 - z / 2;
    ASSERT_EQ(v.lines.size(), static_cast<size_t>(n));
    EXPECT_NEAR(v.LengthAt(z), n * 2 * r * std::sin(M_PI / n), 1e-9);
    // Every end lies on an edge of the octagon: at a corner or between two.
    for (const auto& s : v.lines) {
      for (const Punkt3D& p : {s.a, s.b}) {
        const double a = std::atan2(p.y, p.x);
        const double sector = 2 * M_PI / n;
        const double k = std::floor(a / sector);
        const double apothem = r * std::cos(sector / 2);
        const double mid = (k + 0.5) * sector;
        EXPECT_NEAR(p.x * std::cos(mid) + p.y * std::sin(mid), apothem, 1e-9);
      }
    }
  }
}

TEST_F(SolidCutTest, AreasOfKindTwoAddNothing) {
  // A vertical face of kind 2 across the box's middle.
  const int32_t a = sectiontest::Pt(2, 0, 0), b = sectiontest::Pt(2, 3, 0), c = sectiontest::Pt(2, 3, 3),
                d = sectiontest::Pt(2, 0, 3);
  const int32_t kind2 = sectiontest::Face(2, {sectiontest::Line(a, b, 1), sectiontest::Line(b, c, 1),
                                              sectiontest::Line(c, d, 1), sectiontest::Line(d, a, 1)});
  const int32_t lists[2] = {planbodies::FaceList(BoxBody()), LISPUSH(0, kind2)};
  Umriss outline(1000);
  EXPECT_EQ(CollectSolidFaces(outline, &lists[1], 1), 0);
  EXPECT_EQ(outline.count, 0);
  CutRecorder v;
  v.View().viewId = 2;
  v.View().depthLow = 1.0;
  v.View().depthHigh = 3.0;
  DrawSolidCut(v, 0, lists, 2, nullptr, 0, v.Edges());
  EXPECT_EQ(v.lines.size(), 4u);
  EXPECT_NEAR(v.LengthAt(1.0), 14.0, 1e-9);
}

TEST_F(SolidCutTest, SectionDrawsTheSidesTheBodyReaches) {
  const int32_t faces = planbodies::FaceList(BoxBody());
  struct Case {
    double z;
    double low, high;  // of the edge scope; nothing drawn when low > high
    int32_t mode;
    double cutLength;
    int32_t enabledAfter;
  };
  const Case cases[] = {
      {1.5, 1.5 - 1000, 1.5 + 1000, 1, 14.0, 1},  // cut through: both sides and the cut
      {-1.0, -1.0, 999.0, 1, 0.0, 1},            // wholly behind the plane
      {5.0, -995.0, 5.0, 1, 0.0, 1},             // wholly before it
      {3.0, -997.0, 1003.0, 0, 0.0, 0},          // touches it without an area: drawn whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    CutRecorder v;
    v.View().viewId = 3;
    v.View().depthRef = c.z;
    v.View().depthLow = -2000;
    v.View().depthHigh = 2000;
    DrawSolidCut(v, 0, &faces, 1, nullptr, 0, v.Edges());
    ASSERT_EQ(v.edges.size(), 1u);
    EXPECT_EQ(v.edges[0].mode, c.mode);
    EXPECT_NEAR(v.edges[0].low, c.low, 1e-9);
    EXPECT_NEAR(v.edges[0].high, c.high, 1e-9);
    EXPECT_EQ(v.edges[0].enabled, 0);
    EXPECT_NEAR(v.LengthAt(c.z), c.cutLength, 1e-9);
    EXPECT_EQ(v.View().enabled, c.enabledAfter);
  }
  // Outside the view's box: neither edges nor cut.
  CutRecorder v;
  v.View().viewId = 3;
  v.View().depthRef = 1.5;
  v.SetClipBox(::Box(10, 10, 20, 20));
  DrawSolidCut(v, 0, &faces, 1, nullptr, 0, v.Edges());
  EXPECT_TRUE(v.edges.empty());
  EXPECT_TRUE(v.lines.empty());
}

TEST_F(SolidCutTest, StoreyDisplayDrawsEachCutLineOnce) {
  const int32_t faces = planbodies::FaceList(BoxBody());
  for (const int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    CutRecorder v;
    v.View().viewId = mode;
    v.View().depthLow = 1.0;
    v.View().depthHigh = mode == 1 ? 2.0 : 1.0;
    v.View().rangeActive = 1;
    v.View().rangeLow = -10;
    v.View().rangeHigh = 10;
    DrawSolidCut(v, 0, &faces, 1, nullptr, 0, v.Edges());
    EXPECT_EQ(v.lines.size(), mode == 1 ? 8u : 4u);
    EXPECT_NEAR(v.LengthAt(1.0), 14.0, 1e-9);
  }
}

TEST_F(SolidCutTest, BodiesDrawnByTheModelShowTheirCutInASinglePlaneSection) {
  const sectiontest::BoxFaces b = sectiontest::BuildBox(0, 0, 0, 4, 3, 3, 1);
  int32_t faces = 0, edges = 0;
  for (int i = 5; i >= 0; --i) faces = LISPUSH(faces, b.faces[i]);
  for (int i = 3; i >= 0; --i)
    for (const int32_t e : {b.bottom[i], b.top[i], b.side[i]}) {
      REFOBJ(e);
      edges = LISPUSH(edges, e);
    }
  InstallModelDrawOps();
  Ao::OTyp body;
  struct Case {
    int32_t mode;
    double low, high;
    size_t cuts, edges;
    double cutLength;   // at the lower height
    double edgeLength;  // of the edges drawn
  };
  // The edges are drawn where they lie, within the limits when there are
  // limits.
  const Case cases[] = {
      {0, 0.0, 0.0, 0, 12, 0.0, 40.0},  // no depth limits: the twelve edges
      {2, 1.5, 1.5, 4, 0, 14.0, 0.0},   // one cut plane: the cut alone
      // Both limits: the cut at the upper one, the four edges of the bottom
      // and the four upright ones up to the cut.
      {1, -1.0, 1.5, 4, 8, 0.0, 14.0 + 4 * 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    CutRecorder v;
    v.drawPass = 2;
    v.View().viewId = c.mode;
    v.View().depthLow = c.low;
    v.View().depthHigh = c.high;
    EXPECT_EQ(v.DrawBodyFaces(body, &faces, &edges, 1), 1);
    EXPECT_EQ(v.lines.size(), c.cuts);
    EXPECT_EQ(v.edgeLines.size(), c.edges);
    double edgeLength = 0;
    for (const CutRecorder::Seg& e : v.edgeLines) {
      edgeLength += std::hypot(e.b.x - e.a.x, e.b.y - e.a.y, e.b.z - e.a.z);
      if (c.mode != 0) {
        EXPECT_GE(std::min(e.a.z, e.b.z), c.low - 1e-9);
        EXPECT_LE(std::max(e.a.z, e.b.z), c.high + 1e-9);
      }
    }
    EXPECT_NEAR(edgeLength, c.edgeLength, 1e-9);
    EXPECT_NEAR(v.LengthAt(c.low), c.cutLength, 1e-9);
    EXPECT_NEAR(v.LengthAt(c.high), c.mode == 0 ? 0.0 : 14.0, 1e-9);
  }
}

}  // namespace
