#include "commands/SnapServices.h"

#include "SnapDrawing.h"
#include "commands/VisFilter1.h"
#include "commands/VisitorSnap.h"
#include "model/AoPoly.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/kernel_state.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The kernel's snap hooks, which some tests replace, as the test found them
// (the grid's nearest crossing and line among them).
class SnapServicesTest : public SnapDrawingTest {
 protected:
  void TearDown() override {
    GetSnapKernelHooks() = keptHooks;
    SnapDrawingTest::TearDown();
  }
  const SnapKernelHooks keptHooks = GetSnapKernelHooks();
};

struct PointCase {
  std::string what;
  double x, y;
  double ex, ey;
};

TEST_F(SnapServicesTest, IntersectionsOfLinesAndArcs) {
  BuildDrawing();
  const PointCase cases[] = {
      {"two lines", 31, 11, 30, 10},
      {"line and arc", 61.5, 45.5, 70 - std::sqrt(75.0), 45},
      {"two arcs", 77.1, 57.0, 77, 50 + std::sqrt(51.0)},
  };
  for (const PointCase& c : cases) {
    const Punkt3D s(c.x, c.y, 0);
    Punkt3D r(-1, -1, -1);
    ASSERT_EQ(SnapIntersection(&s, &r, 0), 1) << c.what;
    EXPECT_NEAR(r.x, c.ex, 1e-9) << c.what;
    EXPECT_NEAR(r.y, c.ey, 1e-9) << c.what;
  }
  double x = 0, y = 0;
  int32_t flag = 5;
  KernelSnapIntersection(31, 11, x, y, flag);
  EXPECT_EQ(flag, 0);
  EXPECT_NEAR(x, 30, 1e-9);
}

TEST_F(SnapServicesTest, IntersectionFallsBackToTheNearestPointOrFindsNothing) {
  BuildDrawing();
  // Near the end of h, with no second figure within the distance of that end.
  const Punkt3D nearEnd(51, 11, 0);
  Punkt3D r;
  ASSERT_EQ(SnapIntersection(&nearEnd, &r, 0), 1);
  EXPECT_DOUBLE_EQ(r.x, 50);
  EXPECT_DOUBLE_EQ(r.y, 10);
  const Punkt3D empty(95, 95, 0);
  Punkt3D untouched(-7, -7, -7);
  EXPECT_EQ(SnapIntersection(&empty, &untouched, 0), 0);
  EXPECT_EQ(untouched.x, -7);
  double x = 1, y = 1;
  int32_t flag = 5;
  KernelSnapIntersection(95, 95, x, y, flag);
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(x, 1);
}

TEST_F(SnapServicesTest, HalvingPointsOfLinesAndArcs) {
  BuildDrawing();
  const double r = std::sqrt(0.5) * 10;
  const PointCase cases[] = {
      {"line", 15, 11, 30, 10},
      {"quarter arc", 27.5, 67.5, 20 + r, 60 + r},
  };
  for (const PointCase& c : cases) {
    const Punkt3D s(c.x, c.y, 0);
    Punkt3D m;
    ASSERT_EQ(SnapMidpoint(&s, &m, 0), 1) << c.what;
    EXPECT_NEAR(m.x, c.ex, 1e-9) << c.what;
    EXPECT_NEAR(m.y, c.ey, 1e-9) << c.what;
  }
  const Punkt3D nearCircle(70, 61, 0);
  Punkt3D m;
  EXPECT_EQ(SnapMidpoint(&nearCircle, &m, 0), 0);
  // A clockwise quarter arc from (0, 10) to (10, 0) halves at the same place.
  SETOBJLIS(List({Arc(4, 0, 0, 0, 10, 10, 0)}));
  const Punkt3D s(7, 7.5, 0);
  ASSERT_EQ(SnapMidpoint(&s, &m, 0), 1);
  EXPECT_NEAR(m.x, r, 1e-9);
  EXPECT_NEAR(m.y, r, 1e-9);
}

TEST_F(SnapServicesTest, StoredPointsEndPointsAndNearestPoints) {
  BuildDrawing();
  Punkt3D p;
  ASSERT_EQ(SnapPointAt(Punkt3D(49, 11, 0), p, 0), 1);
  EXPECT_DOUBLE_EQ(p.x, 50);
  double x = 0, y = 0, z = 0;
  int32_t number = 0;
  KernelSnapTypedPoint(1, 49, 11, x, y, z, number);
  EXPECT_EQ(number, hB);
  EXPECT_DOUBLE_EQ(x, 50);
  number = 0;
  KernelSnapTypedPoint(2, 49, 11, x, y, z, number);  // no such kind
  EXPECT_EQ(number, -1);
  KernelSnapTypedPoint(1, 95, 95, x, y, z, number);  // nothing near
  EXPECT_EQ(number, -1);
  EXPECT_EQ(SnapPointAt(Punkt3D(95, 95, 0), p, 0), 0);

  // The nearest object: the foot on h, with h as the picked figure.
  int32_t element = 0, object3D = 0;
  KernelPickLineOrArc(20, 12, x, y, element, object3D);
  EXPECT_EQ(element, h);
  EXPECT_DOUBLE_EQ(x, 20);
  EXPECT_DOUBLE_EQ(y, 10);
  EXPECT_EQ(object3D, 0);
  int32_t figure = 0;
  ASSERT_EQ(PickFigureAt(GETOBJLIS(), Punkt3D(29, 20, 0), figure, x, y), 1);
  EXPECT_EQ(figure, v);
  EXPECT_DOUBLE_EQ(x, 30);
}

TEST_F(SnapServicesTest, ArcCentresAndAngleFiguresByMode) {
  BuildDrawing();
  double x = 0, y = 0, z = 0;
  int32_t element = 0;
  KernelPickArcCentre(70, 61, x, y, z, element);
  EXPECT_EQ(element, c1);
  EXPECT_DOUBLE_EQ(x, 70);
  EXPECT_DOUBLE_EQ(y, 50);
  KernelPickArcCentre(20, 12, x, y, z, element);  // a line has no centre
  EXPECT_EQ(element, -1);

  struct Case {
    int32_t mode;
    double x, y;
    bool taken;
  };
  const Case cases[] = {{0, 20, 12, true}, {0, 70, 61, false}, {1, 70, 61, false}, {2, 70, 61, true}};
  for (const Case& c : cases) {
    int32_t object3D = 0;
    element = 0;
    KernelPickAngleFigure(c.x, c.y, c.mode, x, y, element, object3D);
    EXPECT_EQ(element > 0, c.taken) << c.mode << " " << c.x;
  }
}

TEST_F(SnapServicesTest, ListPointsAreFoundInSpace) {
  const int32_t low = Pt(20, 20, 0), high = Pt(20, 20, 3);
  const int32_t first = Line(Pt(60, 60), Pt(70, 60));
  const int32_t list = List({first, Line(low, Pt(0, 0)), Line(high, Pt(0, 0, 3))});
  double x = 0, y = 0, z = 0;
  int32_t number = 0;
  KernelFindListPoint(list, 20, 20, 3, x, y, z, number);
  EXPECT_EQ(number, high);
  EXPECT_DOUBLE_EQ(z, 3);
  KernelFindListPoint(list, 20, 20, 0, x, y, z, number);
  EXPECT_EQ(number, low);
  KernelFindListPoint(0, 20, 20, 0, x, y, z, number);
  EXPECT_EQ(number, -1);
}

TEST_F(SnapServicesTest, TheFilteredRunTakesTheCallersVisitorAndFilter) {
  BuildDrawing();
  VisitorSnap visitor;
  VisFilter1::Normal filter(nullptr);
  RunVisitorFiltered(visitor, &filter, Punkt3D(20, 12, 0), ActiveWindowBox());
  EXPECT_EQ(visitor.filter, &filter);
  EXPECT_EQ(filter.owner, &visitor);
  ASSERT_EQ(visitor.foundFlag, 1);
  EXPECT_EQ(filter.GetPicked2DFigure(), h);
  // A kernel point offered to a plain visitor as a zero-length line changes nothing.
  GetSnapKernelHooks().onePoint = [](double, double, Punkt3D& p) {
    p = Punkt3D(20, 11, 0);
    return 1;
  };
  CmdOnePointFromKernel(visitor);
  EXPECT_DOUBLE_EQ(visitor.snapInfo.snapped.y, 10);
  Punkt3D p;
  ASSERT_EQ(SnapPointAt(Punkt3D(20, 12, 0), p, 1), 1);  // the kernel's point is the nearest
  EXPECT_DOUBLE_EQ(p.y, 11);
  GetSnapKernelHooks().onePoint = nullptr;
}

}  // namespace

namespace {

std::vector<std::pair<int32_t, int32_t>> g_chainHits;

TEST_F(SnapServicesTest, ADimensionLineHandsOverTheSegmentsItCuts) {
  BuildDrawing();
  g_chainHits.clear();
  GetSnapKernelHooks().dimChainHit = [](int32_t a, int32_t b) { g_chainHits.emplace_back(a, b); };
  KernelDimLineCuts(20, 5, 40, 15);  // crosses h and v, no circle
  GetSnapKernelHooks().dimChainHit = nullptr;
  ASSERT_EQ(g_chainHits.size(), 2u);
  EXPECT_EQ(g_chainHits[0], std::make_pair(hA, hB));
}

}  // namespace

namespace {

TEST_F(SnapServicesTest, TheKernelsConstructionAidsAndMarkerPointsTakePart) {
  ScreenKernelServices screen;
  const Installed kernel(SetKernelServices, &screen);
  const int32_t aid = Line(0, 80, 40, 80);
  CALLG.auxGeo[0] = LISPUSH(0, aid);
  CALLG.markerPoints[1] = Pt(60, 20);
  CALLG.markerCount = 1;

  double x = 0, y = 0;
  int32_t element = 0, object3D = 0;
  KernelPickLineOrArc(20, 81, x, y, element, object3D);
  EXPECT_EQ(element, aid);
  Punkt3D p;
  ASSERT_EQ(SnapPointAt(Punkt3D(61, 21, 0), p, 0), 1);
  EXPECT_DOUBLE_EQ(p.x, 60);
  double z = 0;
  int32_t number = 0;
  KernelSnapTypedPoint(1, 61, 21, x, y, z, number);
  EXPECT_EQ(number, 0);  // a kernel point is no stored point of the drawing

  CALLG.auxGeo[0] = 0;
  CALLG.markerPoints[1] = 0;
  CALLG.markerCount = 0;
}

}  // namespace

namespace {

TEST_F(SnapServicesTest, TrimPicksSplitThePathIntoFigureElementAndGroup) {
  BuildDrawing();
  // The first trim pick takes figures of polylines and walls only.
  const int32_t side = Line(60, 80, 90, 80);
  int32_t polyline = 0;
  PUTPOLY(polyline, 0, List({side, Line(90, 80, 90, 90)}), 0, 0);
  SETOBJLIS(List({h, v, polyline}));
  double x = 0, y = 0, z = 0;
  int32_t figure = 0, element = 0, group = 0;
  PickTrimFigure(20, 11, x, y, z, figure, element, group);
  EXPECT_EQ(figure, -1);  // a loose line
  PickTrimFigure(70, 81, x, y, z, figure, element, group);
  EXPECT_EQ(figure, side);
  EXPECT_EQ(element, polyline);
  EXPECT_EQ(group, -1);
  EXPECT_DOUBLE_EQ(y, 80);
  for (auto pick : {PickTrimBoundary, PickWallEnd}) {
    figure = 0;
    pick(29, 25, x, y, z, figure, element, group);
    EXPECT_EQ(figure, v);
  }
  figure = 0;
  PickTrimFigure(95, 95, x, y, z, figure, element, group);
  EXPECT_EQ(figure, -1);
}

}  // namespace

namespace {

TEST_F(SnapServicesTest, OnlySectionAndPlanViewsLookAgainAtTheSnappedElement) {
  BuildDrawing();
  for (int32_t kind : {0, 1, 5, 6, 8}) {
    VisitorSnap visitor;
    VisFilter1::Normal filter(&visitor);
    visitor.View().viewKind = kind;
    RunVisitorFiltered(visitor, &filter, Punkt3D(20, 12, 0), ActiveWindowBox());
    ASSERT_EQ(visitor.foundFlag, 1);
    EXPECT_EQ(RevisitSnappedElement(visitor), h) << kind;
    const bool again = kind == 5 || kind == 6 || kind == 8;
    // The second look snaps with a tolerance of 1e-6 at the snapped point.
    EXPECT_EQ(visitor.Tolerance() < 1e-5, again) << kind;
    EXPECT_DOUBLE_EQ(visitor.snapInfo.snapped.x, 20) << kind;
  }
}

}  // namespace
