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
#include "support/PlanOutputRecorders.h"
#include "support/StoreyBand.h"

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
// figures, and a view without a depth range the figures alone.
TEST_F(SolidCutInViewTest, TheDrawingOfASectionFollowsTheKernelsViewId) {
  AddBody(planbodies::Frustum(0, 0, 2, 1, 0, 2, 4));
  RecordingExport2DPolygons polygons;
  Export2DPolygons* previous = SetExport2DPolygons(&polygons);
  const auto calls = [&polygons](const std::string& name) {
    return std::count_if(polygons.calls.begin(), polygons.calls.end(),
                         [&name](const Export2DCall& c) { return c.name == name; });
  };
  struct Case {
    const char* name;
    int32_t viewKind;
    double lower, upper;
    int32_t viewId;
    long cutsPerFace, figuresPerFace;
  };
  // The frustum has six faces; the view without a depth range writes its
  // figures once for the whole body.
  const Case cases[] = {
      {"single plane", 6, 1.0, 1.0, 2, 1, 0},
      {"depth range", 6, 0.5, 1.5, 1, 2, 1},
      {"side view", 1, 0.5, 1.5, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DefineSection(c.lower, c.upper);
    CALLG.view.kind = c.viewKind;
    SETTIEF();
    ASSERT_EQ(GETTIEFAKT(), c.viewId);
    polygons.calls.clear();
    ProgramExport2DHost().RunPass(Export2DPass::View, GETOBJLIS());
    EXPECT_EQ(calls("ZSCHNPOLY"), 6 * c.cutsPerFace);
    EXPECT_EQ(calls("FIGLISEXP2D"), c.figuresPerFace < 0 ? 1 : 6 * c.figuresPerFace);
  }
  SetExport2DPolygons(previous);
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
  SetStoreyBand({});
  EXPECT_EQ(HOEHESICHTBAR(10, 20), 1) << "no storey range: everything";
  SetExportStoreyFilter(previous);
}

}  // namespace
