// Solids of the model drawn by the screen visitor in a defined section: the
// cut lines at the section's depth limits and the edges between them, each
// drawn once, against the cuts worked out by hand.
#include "RecordingOutput.h"
#include "graphics/Export2DProgram.h"
#include "graphics/ModelDrawOps.h"
#include "graphics/VisitorDraw.h"
#include "graphics/VisitorView.h"
#include "kernel/ElementTestEnv.h"
#include "kernel/PolyhedronBodies.h"
#include "kernel/element_list.h"
#include "kernel/kernel_state.h"
#include "kernel/module_body.h"
#include "kernel/symbol_view_tests.h"
#include "kernel/view_state.h"
#include "kernel/views.h"
#include "model/MatTable.h"
#include "model/ModelStartup.h"
#include "model/ModelState.h"
#include "model/ModelVisitors.h"
#include "support/StoreyBand.h"
#include "support/Written2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

struct Seg {
  double x1, y1, x2, y2;
};

class SolidCutInViewTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    // The model's state fresh clears the kinds: they are installed again.
    ResetModelState();
    InitModelKinds();
    MATINIT();
    InstallModelDrawOps();
  }
  void TearDown() override {
    SetStoreyBand({});
    Ao::SetModelVisitorOps({});
    ResetModelState();
    ElementTest::TearDown();
  }
  int32_t AddBody(const planbodies::Body& body) {
    services.intParams = {{7, 1}, {16, 0}};
    int32_t obj = 0;
    VOLLNEU(planbodies::FaceList(body), obj);
    ADDOBJ(obj);
    return obj;
  }
  // A section seen from above (view coordinates are the model's) between
  // the depth limits, set as the section definition leaves the kernel.
  static void DefineSection(double lower, double upper) {
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const double eye[3] = {0, 0, 0};
    SETANSZUST(6, 0, 6, 0, identity, identity, eye, lower, upper, 0.0);
    SETTIEF();
    SETFENSTER(-10, -10, 10, 10);
  }
  // The lines the screen's line pass draws of the whole model.
  static std::vector<Seg> DrawModel() {
    RecordingOutput out(200, 200, ::Box(-10, -10, 10, 10));
    VisitorDraw visitor;
    visitor.SetOutput(&out);
    visitor.SetDrawMode(1);
    visitor.LoadViewMatrices();
    visitor.drawPass = 2;
    visitor.VisitList(GETOBJLIS(), 0);
    std::vector<Seg> lines;
    for (const auto& p : out.primitives)
      if (p.kind == "line") lines.push_back({p.values[0], p.values[1], p.values[2], p.values[3]});
    return lines;
  }
};

// The square frustum with corners on the axes, radius 2 at height 0 and 1 at
// height 2: cut at height z it is the square with corners (±r, 0), (0, ±r),
// r = 2 - z / 2. Its slanted edges run along the axes in the picture. A box
// from height 3 to 4 lies beyond every limit and is not drawn.
TEST_F(SolidCutInViewTest, ASolidCrossingTheSectionShowsItsCutsAtTheLimitsOnce) {
  AddBody(planbodies::Frustum(0, 0, 2, 1, 0, 2, 4));
  AddBody(planbodies::Prism({{5, 5}, {6, 5}, {6, 6}, {5, 6}}, 3, 4));
  struct Case {
    const char* name;
    double lower, upper;
    bool storeyRange;
    std::vector<double> cuts;  // the heights cut
    bool edges;                // the slanted edges between the limits
  };
  const Case cases[] = {
      {"depth range", 0.5, 1.5, false, {0.5, 1.5}, true},
      {"single plane", 1.0, 1.0, false, {1.0}, false},
      {"depth range, storey display on", 0.5, 1.5, true, {0.5, 1.5}, true},
      {"open lower limit", -1e10, 1.2, false, {1.2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStoreyBand({c.storeyRange ? 1 : 0, -5.0, 5.0});
    DefineSection(c.lower, c.upper);
    ASSERT_EQ(GETTIEFAKT(), c.cuts.size() == 2 ? 1 : 2);
    const std::vector<Seg> lines = DrawModel();

    std::multiset<double> sides;  // the radius of each cut line
    std::vector<Seg> radial;
    for (const Seg& s : lines) {
      const double len = std::hypot(s.x2 - s.x1, s.y2 - s.y1);
      if (len < 1e-9) continue;  // an edge met end-on
      EXPECT_LT(std::max(std::fabs(s.x1), std::fabs(s.x2)), 2.0 + 1e-9) << "nothing of the box";
      if (std::fabs(s.x1) < 1e-9 && std::fabs(s.x2) < 1e-9) {
        radial.push_back(s);
      } else if (std::fabs(s.y1) < 1e-9 && std::fabs(s.y2) < 1e-9) {
        radial.push_back(s);
      } else {
        // A side of a cut square: both ends on the axes, |x| + |y| = r.
        const double r1 = std::fabs(s.x1) + std::fabs(s.y1), r2 = std::fabs(s.x2) + std::fabs(s.y2);
        EXPECT_NEAR(r1, r2, 1e-9);
        EXPECT_NEAR(std::fabs(s.x1 * s.y1) + std::fabs(s.x2 * s.y2), 0.0, 1e-9) << "ends at the corners";
        EXPECT_NEAR(len, r1 * std::sqrt(2.0), 1e-9);
        sides.insert(std::round(r1 * 1e6) / 1e6);
      }
    }
    std::multiset<double> expected;
    for (const double z : c.cuts)
      for (int k = 0; k < 4; ++k) expected.insert(std::round((2 - z / 2) * 1e6) / 1e6);
    EXPECT_EQ(sides, expected);
    if (c.edges) {
      ASSERT_EQ(radial.size(), 4u);
      for (const Seg& s : radial) {
        const double a = std::hypot(s.x1, s.y1), b = std::hypot(s.x2, s.y2);
        EXPECT_NEAR(std::min(a, b), 2 - c.upper / 2, 1e-9);
        EXPECT_NEAR(std::max(a, b), 2 - c.lower / 2, 1e-9);
      }
    } else {
      EXPECT_TRUE(radial.empty());
    }
  }
}

// The same solid written as a 2D drawing of the view: a single section plane
// gives only its cut, a section between two limits both cuts and the outline
// figures whole, and a view without a depth range the figures alone.
TEST_F(SolidCutInViewTest, TheDrawingOfASectionFollowsTheKernelsViewId) {
  AddBody(planbodies::Frustum(0, 0, 2, 1, 0, 2, 4));
  struct Case {
    const char* name;
    int32_t viewKind;
    double lower, upper;
    int32_t viewId;
    std::vector<double> squares;  // the cuts (radius 2 - z / 2) and the outlines of bottom and top
    bool edges;                   // the slanted edges, whole
  };
  const Case cases[] = {
      {"single plane", 6, 1.0, 1.0, 2, {1.5}, false},
      {"depth range", 6, 0.5, 1.5, 1, {1.75, 1.25, 2, 1}, true},
      {"side view", 1, 0.5, 1.5, 0, {2, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefineSection(c.lower, c.upper);
    CALLG.view.kind = c.viewKind;
    SETTIEF();
    ASSERT_EQ(GETTIEFAKT(), c.viewId);
    const std::vector<d2::Element> written =
        WrittenInto2DDrawing([] { ProgramExport2DHost().RunPass(Export2DPass::View, GETOBJLIS()); });
    // The drawing is placed by its own origin: the frustum's axis is the
    // middle of everything written.
    double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
    for (const d2::Element& e : written) {
      ASSERT_EQ(e.cls, 1);
      ASSERT_EQ(e.figure.kind, 1);
      for (const d2::Point& p : e.figure.points) {
        lo[0] = std::min(lo[0], p.x), hi[0] = std::max(hi[0], p.x);
        lo[1] = std::min(lo[1], p.y), hi[1] = std::max(hi[1], p.y);
      }
    }
    ASSERT_FALSE(written.empty());
    const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
    std::multiset<double> sides;                     // the radius of each side of a square
    std::multiset<std::pair<double, double>> edges;  // the radii an edge along an axis runs between
    const auto round = [](double v) { return std::round(v * 1e6) / 1e6; };
    for (const d2::Element& e : written) {
      const double x1 = e.figure.points[0].x - cx, y1 = e.figure.points[0].y - cy;
      const double x2 = e.figure.points[1].x - cx, y2 = e.figure.points[1].y - cy;
      if ((std::fabs(x1) < 1e-9 && std::fabs(x2) < 1e-9) || (std::fabs(y1) < 1e-9 && std::fabs(y2) < 1e-9)) {
        const double a = std::hypot(x1, y1), b = std::hypot(x2, y2);
        edges.insert({round(std::min(a, b)), round(std::max(a, b))});
        continue;
      }
      const double r1 = std::fabs(x1) + std::fabs(y1), r2 = std::fabs(x2) + std::fabs(y2);
      EXPECT_NEAR(r1, r2, 1e-9);
      EXPECT_NEAR(std::fabs(x1 * y1) + std::fabs(x2 * y2), 0.0, 1e-9) << "ends at the corners";
      sides.insert(round(r1));
    }
    std::multiset<double> wantSides;
    for (const double r : c.squares)
      for (int k = 0; k < 4; ++k) wantSides.insert(round(r));
    EXPECT_EQ(sides, wantSides);
    std::multiset<std::pair<double, double>> wantEdges;
    if (c.edges)
      for (int k = 0; k < 4; ++k) wantEdges.insert({1.0, 2.0});
    EXPECT_EQ(edges, wantEdges);
  }
}

}  // namespace

namespace {

// The height test of an element asks, in the plan view, the storey range
// the program installs for the display.
TEST_F(SolidCutInViewTest, AnElementsHeightsMeetTheDisplayedStoreyRange) {
  const ExportStoreyFilter previous = SetExportStoreyFilter(nullptr);
  InstallExportStoreyFilter();
  CALLG.view.kind = 0;
  SetStoreyBand({1, 0.0, 3.0});
  EXPECT_EQ(HOEHESICHTBAR(1, 2), 1);
  EXPECT_EQ(HOEHESICHTBAR(10, 20), 0) << "above the storey";
  EXPECT_EQ(HOEHESICHTBAR(-2, 0), 0) << "it ends at the storey's floor";
  // The same rule as the view's test of a block's heights, its bounds
  // included: a flat item on the storey's floor (a door's swing) is the
  // storey's, one on its ceiling too.
  const struct {
    double z1, z2;
  } cases[] = {{1, 2}, {-1, 0.5}, {2.5, 4}, {3, 4}, {-1, 0}, {3, 3}, {0, 0}, {-0.01, -0.01}, {-5, 10}, {3.5, 3.5},
               {2.9999995, 5}, {0.0000004, 0.0000004}};
  for (const auto& c : cases)
    EXPECT_EQ(HOEHESICHTBAR(c.z1, c.z2), VisitorView::HeightsInRange(c.z1, c.z2, 0.0, 3.0)) << c.z1 << " " << c.z2;
  SetStoreyBand({});
  EXPECT_EQ(HOEHESICHTBAR(10, 20), 1) << "no storey range: everything";
  SetExportStoreyFilter(previous);
}

}  // namespace
