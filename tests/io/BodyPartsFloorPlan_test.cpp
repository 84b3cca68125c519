// The parts of bodies that the floor plan's cut does not reach: written by
// the floor-plan export in the display kind of their side of the cut,
// within the depth range, decoded by the test's own reader and compared
// with the plan Boost.Geometry gives.
#include <gtest/gtest.h>

#include "tests/support/BoostPlanTypes.h"

#include <cmath>
#include <utility>
#include <string>
#include <vector>

#include "io/Drawing2dFileTest.h"
#include "kernel/body_export.h"
#include "kernel/element_records.h"
#include "kernel/export2d_polygons.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "kernel/plan_figures.h"
#include "model/AoBogen4P.h"
#include "store/CadFile.h"
#include "store/IdxMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/Installed.h"
#include "tests/support/PlanOutputRecorders.h"
#include "tests/support/TempFile.h"
#include "tests/support/Written2D.h"

namespace {

// Display kinds 6 (below the cut) and 7 (above it): pen and line type.
constexpr int32_t kBelowPen = 5, kBelowType = 3, kAbovePen = 6, kAboveType = 4;

class BodyPartsFloorPlan : public FloorPlanFileTest {
 protected:
  void DisplayKinds() {
    services_.intParams = {{97, kBelowPen}, {98, kBelowType}, {99, kAbovePen}, {100, kAboveType}};
  }
};

BPolygon Rect(double x0, double y0, double x1, double y1) {
  BPolygon p{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}};
  bg::correct(p);
  return p;
}

TEST_F(BodyPartsFloorPlan, ABodyOffTheCutIsItsPlanInTheDisplayKindOfItsSide) {
  struct Case {
    const char* name;
    double height;
    int32_t pen, lineType;
  } cases[] = {
      {"below the cut", 5.0, kBelowPen, kBelowType},
      {"above the cut", -1.0, kAbovePen, kAboveType},
  };
  const int32_t solid = AddSolid(10, 20, 0, 2, 1, 3, 1);
  DisplayKinds();
  const BPolygon plan = Rect(10, 20, 12, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CEXPPOLY.referenceHeight = c.height;
    RecordingExport2DPolygons storey;
    storey.bandBelow = storey.bandAbove = 10;
    const Installed installed(SetExport2DPolygons, &storey);
    const std::vector<d2::Element> elements = WrittenInto2DDrawing([&] { ZNGVOLL(ReadObj(solid).rec); });
    // The top and bottom edges fall on each other and the upright ones
    // shrink to points: each plan edge once.
    ASSERT_EQ(elements.size(), 4u);
    double length = 0;
    for (const d2::Element& e : elements) {
      ASSERT_EQ(e.cls, 1);
      ASSERT_EQ(e.kind, 1);
      EXPECT_EQ(e.figure.pen, c.pen);
      EXPECT_EQ(e.figure.lineType, c.lineType);
      const BLine line{{e.figure.points[0].x, e.figure.points[0].y}, {e.figure.points[1].x, e.figure.points[1].y}};
      EXPECT_TRUE(bg::covered_by(line.front(), plan) && bg::covered_by(line.back(), plan));
      EXPECT_FALSE(bg::intersects(line, Rect(10.001, 20.001, 11.999, 20.999))) << "on the outline";
      length += bg::length(line);
    }
    EXPECT_NEAR(length, bg::perimeter(plan), 1e-9);
  }
}

TEST_F(BodyPartsFloorPlan, FiguresAreClippedAtTheDepthRangeAndArcsStayArcs) {
  DisplayKinds();
  const double c = std::cos(kKernelPi / 6), s = std::sin(kKernelPi / 6);
  // A rising line crossing the cut at 2, a line above it, a marked line
  // and a quarter circle about (30, 30) on the floor.
  const int32_t rising = NewLine(NewPoint(10, 10, 0), NewPoint(14, 10, 4));
  const int32_t high = NewLine(NewPoint(10, 12, 3), NewPoint(12, 12, 3));
  const int32_t marked = NewLine(NewPoint(10, 14, 0), NewPoint(12, 14, 0));
  Ao::Bogen4P arc;
  arc.first = NewPoint(31, 30, 0);
  arc.second = NewPoint(30 + c, 30 + s, 0);
  arc.third = NewPoint(30 + s, 30 + c, 0);
  arc.fourth = NewPoint(30, 31, 0);
  const int32_t swing = arc.Insert();
  const int32_t figures = List({rising, high, marked, swing});
  IDXMARK(marked);
  CALLG.view.lowerLimit = -1e10;
  CALLG.view.upperLimit = 2.0;
  const std::vector<d2::Element> elements = WrittenInto2DDrawing([&] {
    FIGANSICHTANF();
    FIGANSICHT(figures, 6, 1, 2);
  });
  IDXUNMARK(marked);
  ASSERT_EQ(elements.size(), 2u);
  for (const d2::Element& e : elements) {
    EXPECT_EQ(e.figure.pen, kBelowPen);
    EXPECT_EQ(e.figure.lineType, kBelowType);
  }
  const d2::Figure& line = elements[0].figure;
  ASSERT_EQ(line.kind, 1);
  EXPECT_NEAR(line.points[0].x, 10, 1e-9);
  EXPECT_NEAR(line.points[1].x, 12, 1e-9) << "ends where it meets the cut";
  EXPECT_NEAR(line.points[1].y, 10, 1e-9);
  const d2::Figure& quarter = elements[1].figure;
  ASSERT_TRUE(quarter.kind == 3 || quarter.kind == 4) << quarter.kind;
  EXPECT_NEAR(quarter.points[1].x, 30, 1e-9);
  EXPECT_NEAR(quarter.points[1].y, 30, 1e-9);
  for (int k : {0, 2})
    EXPECT_NEAR(std::hypot(quarter.points[k].x - 30, quarter.points[k].y - 30), 1.0, 1e-9) << k;
}

TEST_F(BodyPartsFloorPlan, AnUprightFaceIsOneLineInItsOwnOrTheSectionPen) {
  const int32_t a = NewPoint(10, 10, 0), b = NewPoint(14, 10, 0), c = NewPoint(14, 10, 3), d = NewPoint(10, 10, 3);
  const int32_t face = sectiontest::Face(
      3, {sectiontest::Line(a, b, 2), sectiontest::Line(b, c, 2), sectiontest::Line(c, d, 2), sectiontest::Line(d, a, 2)});
  services_.intParams = {{79, 8}, {80, 9}};
  CEXPPOLY.viewId = 0;
  for (const auto& [cutFlag, pen] : {std::pair{0, 2}, std::pair{1, 8}}) {
    SCOPED_TRACE(cutFlag);
    const int32_t cut = cutFlag;
    const std::vector<d2::Element> elements = WrittenInto2DDrawing([&] { FLUMRISS2D(face, 1, cut); });
    ASSERT_EQ(elements.size(), 1u) << "bottom and top edge fall on each other";
    const d2::Figure& f = elements[0].figure;
    ASSERT_EQ(f.kind, 1);
    EXPECT_EQ(f.pen, pen);
    EXPECT_NEAR(std::fabs(f.points[1].x - f.points[0].x), 4.0, 1e-9);
    EXPECT_NEAR(f.points[0].y, 10.0, 1e-9);
  }
}

TEST_F(BodyPartsFloorPlan, ACutOutlineInADisplayKindIsOnePolylineAndTheRowsKeepTheirPens) {
  DisplayKinds();
  const double square[5][2] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}, {1, 1}};
  for (int32_t i = 1; i <= 5; ++i) {
    for (double& v : CDBUF.DBUF[i]) v = 0.0;
    CDBUF.DBUF[i][0] = square[i - 1][0];
    CDBUF.DBUF[i][1] = square[i - 1][1];
    CDBUF.DBUFATT[i][0] = 1;
    CDBUF.DBUFATT[i][1] = 1;
  }
  CEXPPOLY.first = 1;
  CEXPPOLY.last = 5;
  int32_t record = -1;
  const std::vector<d2::Element> elements = WrittenInto2DDrawing([&] { SCHNPOLYFL(6, record); });
  EXPECT_EQ(record, 0);
  ASSERT_EQ(elements.size(), 1u);
  ASSERT_EQ(elements[0].cls, 2);
  const std::vector<d2::Figure>& lines = elements[0].group.members;
  ASSERT_EQ(lines.size(), 4u);
  double length = 0;
  for (const d2::Figure& f : lines) {
    EXPECT_EQ(f.pen, kBelowPen);
    EXPECT_EQ(f.lineType, kBelowType);
    length += std::hypot(f.points[1].x - f.points[0].x, f.points[1].y - f.points[0].y);
  }
  EXPECT_NEAR(length, bg::perimeter(Rect(1, 1, 3, 2)), 1e-9);
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(CDBUF.DBUFATT[i][0], 1) << i;
}

}  // namespace
