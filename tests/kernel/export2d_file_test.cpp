#include "KernelTestEnv.h"
#include "SectionTestKit.h"
#include "kernel/arc_export.h"
#include "kernel/body_export.h"
#include "kernel/export2d_file.h"
#include "kernel/export2d_writers.h"
#include "kernel/list_walkers.h"
#include "kernel/module_line.h"
#include "kernel/polyline_export.h"
#include "kernel/section_buffer.h"
#include "store/CadFile.h"
#include "store/PktMem.h"
#include "tests/support/Drawing2DDecoder.h"
#include "tests/support/TempFile.h"
#include "support/ProgramStorey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// The host of the tests: each pass runs the writers the test gives it.
struct PassHost : Export2DHost {
  void RunPass(Export2DPass pass, int32_t) override {
    passes.push_back(pass);
    if (pass == Export2DPass::Dimensions) {
      if (dimensions) dimensions();
    } else if (elements) {
      elements();
    }
  }
  int32_t RunHiddenLine() override {
    hiddenRuns++;
    if (elements) elements();
    return hiddenResult;
  }
  std::function<void()> elements;
  std::function<void()> dimensions;
  std::vector<Export2DPass> passes;
  int hiddenRuns = 0;
  int32_t hiddenResult = 0;
};

class Export2DFileTest : public KernelTest {
 protected:
  const LayersUnderTheirNumbers layers_;
  void SetUp() override {
    KernelTest::SetUp();
    CZNG2D = {};
    SetExport2DHost(&host);
    // Visible window (10, 20) to (110, 70); one object in the model.
    CKONST.window[0] = 10, CKONST.window[1] = 20, CKONST.window[2] = 110, CKONST.window[3] = 70;
    IdentityViewTransforms();
    CALLG.lists.elementList = LISPUSH(0, sectiontest::Line(sectiontest::Pt(0, 0, 0), sectiontest::Pt(1, 0, 0), 1));
  }
  void TearDown() override {
    SetExport2DHost(nullptr);
    LINDATZU();
    KernelTest::TearDown();
  }
  void Mode(int32_t mode) { services.intParams = {{66, mode}, {79, 9}, {80, 4}}; }
  void FloorPlan() { CALLG.view.kind = 8; }
  void View() { CALLG.view.kind = 0; }

  // Runs the export into a new file; its status.
  int32_t Export(int32_t quiet = 0) {
    int32_t file = 0;
    const std::u16string p = path.u16string();
    CADOPEN(file, p.c_str(), 1);
    EXPECT_NE(file, 0);
    int32_t status = -1;
    SICH2DZNG(file, quiet, status);
    CADCLOSE(file);
    return status;
  }
  d2::Drawing Decoded() {
    d2::Drawing d = d2::Decode(d2::FileBytes(path.string()));
    EXPECT_EQ(d.error, "");
    return d;
  }

  PassHost host;
  TempDir dir{"export2d"};
  std::filesystem::path path = dir / "plan.2d";
};

// An independent box of an arc: its end points and the extreme points of
// the circle that the arc passes, sampled along it.
void ArcBox(double cx, double cy, double sx, double sy, double ex, double ey, bool clockwise, double box[4]) {
  const double r = std::hypot(sx - cx, sy - cy);
  double a0 = std::atan2(sy - cy, sx - cx), a1 = std::atan2(ey - cy, ex - cx);
  if (clockwise) std::swap(a0, a1);
  while (a1 <= a0) a1 += 2 * M_PI;
  box[0] = box[1] = 1e300;
  box[2] = box[3] = -1e300;
  for (int i = 0; i <= 3600; ++i) {
    const double a = a0 + (a1 - a0) * i / 3600.0;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
  }
}

TEST_F(Export2DFileTest, FloorPlanFileFieldByField) {
  FloorPlan();
  Mode(3);
  host.elements = [] {
    ZNGLINIE(10, 20, 30, 20, 2, 5, 7);
    ZNGLINIE(40, 40, 40 + 1e-7, 40, 2, 5, 7);  // coincident: nothing, no number
    // Upper half circle about (50, 40) from (60, 40) to (40, 40).
    ZNGBOGEN(50, 40, 60, 40, 40, 40, 0, 3, 6, 1);
    // Start = end: a full circle whatever the clockwise flag.
    ZNGBOGEN(80, 50, 85, 50, 85, 50 + 1e-7, 1, 3, 6, 1);
    int32_t err = 0;
    CADWRITEI(CBEFEHL.export2DFile, 1, err);
    ZNGATTRIB(2, 4, 8, 1, err);
    ZNGMARKPKT(70, 30);
    ZNGMARKGR(0.4, 0);
  };
  std::vector<int32_t> found;
  host.dimensions = [&] { found = {EXPPKTNR(30, 20), EXPPKTNR(70, 30), EXPPKTNR(70 - 10, 30 - 20), EXPPKTNR(0.4, 0)}; };
  ASSERT_EQ(Export(), 0);
  const d2::Drawing d = Decoded();
  EXPECT_EQ(d.magic, "2d  ");
  EXPECT_EQ(d.version, 21);
  EXPECT_EQ(d.reserved, 0);
  // Reduced windows: nine entries, the first the window moved to the origin.
  ASSERT_EQ(d.windows.size(), 9u);
  EXPECT_EQ(d.windows[0].number, 1);
  EXPECT_EQ(std::vector<double>(d.windows[0].box, d.windows[0].box + 4), (std::vector<double>{0, 0, 100, 50}));
  for (size_t i = 1; i < 9; ++i) {
    EXPECT_EQ(d.windows[i].number, static_cast<int32_t>(i + 1));
    EXPECT_EQ(std::vector<double>(d.windows[i].box, d.windows[i].box + 4), (std::vector<double>{0, -1, -1, -1}));
  }
  EXPECT_EQ(d.currentWindow, 1);
  EXPECT_EQ(d.parameters, (std::vector<std::pair<int32_t, double>>{{10, 0.0}}));
  ASSERT_EQ(d.elements.size(), 4u);
  // Everything of a floor plan is relative to the window corner.
  const d2::Figure& line = d.elements[0].figure;
  EXPECT_EQ((std::vector<int32_t>{line.cls, line.kind, line.pen, line.lineType, line.layer}),
            (std::vector<int32_t>{1, 1, 5, 7, 2}));
  ASSERT_EQ(line.points.size(), 2u);
  EXPECT_EQ(line.points[0].x, 0);
  EXPECT_EQ(line.points[0].y, 0);
  EXPECT_EQ(line.points[0].number, 1);
  EXPECT_EQ(line.points[1].x, 20);
  EXPECT_EQ(line.points[1].number, 2);
  const d2::Figure& arc = d.elements[1].figure;
  EXPECT_EQ(arc.kind, 3);
  EXPECT_EQ(arc.layer, 3);
  EXPECT_EQ((std::vector<int32_t>{arc.points[0].number, arc.points[1].number, arc.points[2].number}),
            (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(arc.points[1].x, 40);  // centre
  EXPECT_EQ(arc.points[1].y, 20);
  const d2::Figure& circle = d.elements[2].figure;
  EXPECT_EQ(circle.kind, 5);
  ASSERT_EQ(circle.points.size(), 3u);
  EXPECT_EQ(circle.points[2].number, circle.points[0].number);
  EXPECT_EQ(circle.points[2].x, circle.points[0].x);
  EXPECT_EQ(circle.points[2].y, circle.points[0].y);
  const d2::Figure& marker = d.elements[3].figure;
  EXPECT_EQ(marker.kind, 2);
  EXPECT_EQ(marker.points[0].x, 60);
  EXPECT_EQ(marker.points[0].y, 10);
  EXPECT_EQ(marker.points[1].x, 0.4);  // size entry: unshifted
  EXPECT_EQ(marker.points[1].number, marker.points[0].number + 1);
  // Extents: line ends, the half circle's bulge (y 30 after the shift), the
  // full circle, the marker; never the centres or the size entry.
  double half[4], full[4];
  ArcBox(40, 20, 50, 20, 30, 20, false, half);
  ArcBox(70, 30, 75, 30, 75, 30, false, full);
  const double expected[4] = {std::min({0.0, half[0], full[0], 60.0}), std::min({0.0, half[1], full[1], 10.0}),
                              std::max({20.0, half[2], full[2], 60.0}), std::max({0.0, half[3], full[3], 10.0})};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(d.extents[i], expected[i], 1e-9) << i;
  EXPECT_NEAR(d.extents[3], 35.0, 1e-9);
  EXPECT_TRUE(d.endTag);
  // The floor plan always runs the dimension pass, where the written points
  // are found by their unshifted coordinates; the size entry never is.
  EXPECT_EQ(host.passes, (std::vector<Export2DPass>{Export2DPass::FloorPlan, Export2DPass::Dimensions}));
  EXPECT_EQ(found, (std::vector<int32_t>{2, marker.points[0].number, 0, 0}));
}

TEST_F(Export2DFileTest, ViewsKeepArcsAbsoluteAndShiftLinesOnlyInTheReducedModes) {
  struct Case {
    int32_t mode;
    double lineX;  // first point of the line as written
    size_t windows;
    bool dimensionPass;
  };
  View();
  CALLG.view.windows[0][0] = 1, CALLG.view.windows[0][1] = 2, CALLG.view.windows[0][2] = 3,
  CALLG.view.windows[0][3] = 4;
  CALLG.view.windows[1][0] = 5, CALLG.view.windows[1][2] = 6, CALLG.view.windows[1][3] = 7;
  CALLG.view.windows[2][0] = 1, CALLG.view.windows[2][2] = 0;  // empty: ends the set
  CALLG.view.windows[3][0] = 0, CALLG.view.windows[3][2] = 9;
  CALLG.view.windowNumber = 2;
  services.doubleParams = {{10, 2.5}};
  for (const Case& c : {Case{1, 5, 9, false}, Case{2, 5, 9, true}, Case{3, 15, 10, true}}) {
    SCOPED_TRACE(c.mode);
    Mode(c.mode);
    host.passes.clear();
    host.hiddenRuns = 0;
    host.elements = [] {
      ZNGLINIE(15, 25, 20, 25, 1, 1, 1);
      ZNGBOGEN(50, 40, 60, 40, 40, 40, 1, 1, 1, 1);
    };
    ASSERT_EQ(Export(), 0);
    const d2::Drawing d = Decoded();
    ASSERT_EQ(d.elements.size(), 2u);
    EXPECT_EQ(d.elements[0].figure.points[0].x, c.lineX);
    EXPECT_EQ(d.elements[1].figure.kind, 4);
    EXPECT_EQ(d.elements[1].figure.points[1].x, 50);
    EXPECT_EQ(d.elements[1].figure.points[1].y, 40);
    ASSERT_EQ(d.windows.size(), c.windows);
    EXPECT_EQ(host.hiddenRuns, c.mode <= 2 ? 1 : 0);
    const bool dims = std::count(host.passes.begin(), host.passes.end(), Export2DPass::Dimensions) == 1;
    EXPECT_EQ(dims, c.dimensionPass);
    if (c.mode == 3) {
      // The full form: ten saved windows, the empty one and all after it as (0, 0, -1, 0).
      EXPECT_EQ(std::vector<double>(d.windows[1].box, d.windows[1].box + 4), (std::vector<double>{5, 0, 6, 7}));
      for (size_t i = 2; i < 10; ++i)
        EXPECT_EQ(std::vector<double>(d.windows[i].box, d.windows[i].box + 4), (std::vector<double>{0, 0, -1, 0}));
      EXPECT_EQ(d.currentWindow, 2);
      EXPECT_EQ(d.parameters, (std::vector<std::pair<int32_t, double>>{{10, 1.5}}));
    } else {
      EXPECT_EQ(d.parameters, (std::vector<std::pair<int32_t, double>>{{10, 0.0}}));
    }
  }
  // Mode 2 with a stored drawing window active: no dimension pass.
  Mode(2);
  CZNG2D.windowFlag = 1;
  host.passes.clear();
  ASSERT_EQ(Export(), 0);
  EXPECT_TRUE(host.passes.empty());
}

TEST_F(Export2DFileTest, EmptyResultsStillGiveValidFiles) {
  // A hidden-line export that finds nothing visible: the warning, then a
  // complete file with an empty element section and extents (0, 0, 0, 0).
  View();
  Mode(1);
  host.hiddenResult = 6;
  ASSERT_EQ(Export(), 0);
  EXPECT_EQ(services.messages, (std::vector<int32_t>{331}));
  d2::Drawing d = Decoded();
  EXPECT_TRUE(d.elements.empty());
  EXPECT_TRUE(d.endTag);
  EXPECT_EQ(std::vector<double>(d.extents, d.extents + 4), (std::vector<double>{0, 0, 0, 0}));
  // Any other failure of the hidden-line export is a write failure.
  host.hiddenResult = 3;
  EXPECT_EQ(Export(), 90);
  EXPECT_EQ(CBEFEHL.export2DFile, 0);
  // A model without objects: 6, and nothing is written.
  CALLG.lists.elementList = 0;
  EXPECT_EQ(Export(), 6);
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

// The hidden-line file holds the 2D figures only under display mode 3
// (parameter 157): the export mode, not the screen, decides the picture, and
// the screen keeps its own mode after the run.
TEST_F(Export2DFileTest, TheHiddenLineRunTakesTheDisplayModeOfItsExportMode) {
  const auto lastDisplayMode = [&] {
    int32_t mode = -1;
    for (const auto& [n, v] : services.params)
      if (n == 157) mode = static_cast<int32_t>(v);
    return mode;
  };
  struct Case {
    int32_t exportMode, screenMode, duringRun;
  };
  View();
  for (const Case& c : {Case{2, 1, 3}, Case{2, 3, 3}, Case{1, 3, 2}, Case{1, 1, 2}}) {
    SCOPED_TRACE(c.exportMode * 10 + c.screenMode);
    services.intParams = {{66, c.exportMode}, {157, c.screenMode}};
    services.params.clear();
    int32_t seen = -1;
    host.elements = [&] { seen = lastDisplayMode(); };
    ASSERT_EQ(Export(), 0);
    EXPECT_EQ(seen, c.duringRun);
    EXPECT_EQ(lastDisplayMode(), c.screenMode);
  }
  host.elements = nullptr;  // it wrote to the loop's own seen
  // The floor plan and the full form draw no hidden lines: 157 stays alone.
  for (const int32_t mode : {2, 3}) {
    mode == 2 ? FloorPlan() : View();
    services.intParams = {{66, mode}, {157, 1}};
    services.params.clear();
    ASSERT_EQ(Export(), 0);
    EXPECT_EQ(lastDisplayMode(), -1);
  }
}

TEST_F(Export2DFileTest, AFailingFileEndsTheExportWith90) {
  FloorPlan();
  Mode(3);
  { std::ofstream(path) << "old"; }
  int32_t file = 0;
  const std::u16string p = path.u16string();
  CADOPEN(file, p.c_str(), 0);  // read-only: every write fails
  int32_t status = 0;
  SICH2DZNG(file, 0, status);
  CADCLOSE(file);
  EXPECT_EQ(status, 90);
  EXPECT_EQ(CBEFEHL.export2DFile, 0);
}

TEST_F(Export2DFileTest, PointStorePointsKeepTheirNumberWithinARunAndRunsNumberAlike) {
  FloorPlan();
  Mode(3);
  const int32_t a = sectiontest::Pt(12, 22, 0), b = sectiontest::Pt(14, 22, 0);
  host.elements = [&] {
    int32_t err = 0;
    for (int32_t p : {a, b, a}) {
      CADWRITEI(CBEFEHL.export2DFile, 1, err);
      ZNGATTRIB(2, 0, 1, 1, err);
      SICHPKT2D(p, 1, err);
      SICHPKT2D(p, 0, err);
    }
    ZNGLINIE(10, 20, 11, 20, 0, 1, 1);
  };
  ASSERT_EQ(Export(), 0);
  const std::vector<char> first = d2::FileBytes(path.string());
  const d2::Drawing d = Decoded();
  ASSERT_EQ(d.elements.size(), 4u);
  EXPECT_EQ(d.elements[0].figure.points[0].number, 1);
  EXPECT_EQ(d.elements[0].figure.points[1].number, 1);
  EXPECT_EQ(d.elements[1].figure.points[0].number, 2);
  EXPECT_EQ(d.elements[2].figure.points[0].number, 1);
  EXPECT_EQ(d.elements[2].figure.points[0].x, 2);
  EXPECT_EQ(d.elements[3].figure.points[0].number, 3);
  ASSERT_EQ(Export(), 0);
  EXPECT_EQ(d2::FileBytes(path.string()), first);
}

TEST_F(Export2DFileTest, TextPlacementPointsAreNeverCollected) {
  FloorPlan();
  Mode(3);
  std::vector<int32_t> found;
  host.elements = [] {
    ZNGMARKPKT(30, 30);
    ZNGTEXTPKT(40, 40);
    ZNGMARKPKT(50, 50);
  };
  host.dimensions = [&] { found = {EXPPKTNR(30, 30), EXPPKTNR(40, 40), EXPPKTNR(50, 50)}; };
  int32_t file = 0;
  const std::u16string p = path.u16string();
  CADOPEN(file, p.c_str(), 1);
  int32_t status = 0;
  SICH2DZNG(file, 0, status);
  CADCLOSE(file);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(found, (std::vector<int32_t>{1, 0, 3}));
}

TEST_F(Export2DFileTest, LineFileGivesBackItsRecordsAndIsDeleted) {
  LINDATAUF();
  ASSERT_NE(CZNG2D.lineFile, 0);
  const std::filesystem::path file = CadFileFromHandle(CZNG2D.lineFile)->Path();
  LINDATSCHR(1, 2, 3, 4, 5, 6);
  LINDATSCHR(-1, -2, -3, -4, 7, 8);
  EXPECT_EQ(CZNG2D.lineCount, 2);
  LINDATANF();
  double v[4];
  int32_t pen = 0, type = 0;
  LINDATLES(v[0], v[1], v[2], v[3], pen, type);
  EXPECT_EQ((std::vector<double>{v[0], v[1], v[2], v[3]}), (std::vector<double>{1, 2, 3, 4}));
  LINDATLES(v[0], v[1], v[2], v[3], pen, type);
  EXPECT_EQ(v[3], -4);
  EXPECT_EQ(pen, 7);
  EXPECT_EQ(type, 8);
  EXPECT_EQ(file.filename().string().rfind("L02", 0), 0u);
  LINDATZU();
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Polylines: the writer's entries and what a test expects of them.
std::vector<PolylineEntry> Ring(std::vector<std::pair<double, double>> corners, int32_t pen = 1, int32_t type = 2) {
  std::vector<PolylineEntry> e;
  corners.push_back(corners.front());
  for (const auto& [x, y] : corners) e.push_back({x, y, 0, 0, 0, pen, type});
  return e;
}

std::vector<int32_t> Numbers(const d2::Figure& f) {
  std::vector<int32_t> n;
  for (const d2::Point& p : f.points) n.push_back(p.number);
  return n;
}

TEST_F(Export2DFileTest, PolylinesAreOneGroupOnlyWhenTheirVisibleSegmentsFormOneChain) {
  View();
  Mode(3);
  std::vector<d2::Element> written;
  const auto run = [&](std::vector<PolylineEntry> entries) {
    host.elements = [entries] {
      int32_t status = -1;
      ZNGPOLYLINIEENTRIES(entries, 7, 1, 0, status);
      EXPECT_EQ(status, 0);
    };
    ASSERT_EQ(Export(), 0);
    written = Decoded().elements;
  };
  // A closed rectangle: one group, its last line ending on the first number.
  run(Ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].cls, 2);
  EXPECT_EQ(written[0].group.type, 1);
  EXPECT_EQ(written[0].group.layer, 7);
  ASSERT_EQ(written[0].group.members.size(), 4u);
  const std::vector<std::vector<int32_t>> chained = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(written[0].group.members[k].kind, 1);
    EXPECT_EQ(Numbers(written[0].group.members[k]), chained[k]);
  }
  EXPECT_EQ(written[0].group.members[2].points[1].x, 0);
  EXPECT_EQ(written[0].group.members[2].points[1].y, 3);
  // One visible segment: a single figure.
  run({{0, 0, 0, 0, 0, 1, 2}, {5, 0, 0, 0, 0, 0, 0}});
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].cls, 1);
  EXPECT_EQ(Numbers(written[0].figure), (std::vector<int32_t>{1, 2}));
  // An invisible segment between different points breaks the chain.
  std::vector<PolylineEntry> broken = Ring({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
  broken[1].pen = 0;
  run(broken);
  ASSERT_EQ(written.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(written[k].cls, 1);
    EXPECT_EQ(Numbers(written[k].figure), (std::vector<int32_t>{int32_t(2 * k + 1), int32_t(2 * k + 2)}));
  }
  // A line-type code above 256 stands for code - 512.
  run({{0, 0, 0, 0, 0, 1, 511}, {5, 0, 0, 0, 0, 0, 0}});
  EXPECT_EQ(written[0].figure.lineType, -1);
}

TEST_F(Export2DFileTest, SectionBufferRangesBackwardsGiveTheSameRecordsReversed) {
  View();
  Mode(3);
  const double corners[5][2] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
  for (int i = 0; i < 5; ++i) {
    CDBUF.DBUF[i + 1][0] = corners[i][0];
    CDBUF.DBUF[i + 1][1] = corners[i][1];
    CDBUF.DBUFATT[i + 1][0] = 1;
    CDBUF.DBUFATT[i + 1][1] = 2;
    CDBUF.DBUF[i + 1][5] = 0;
  }
  std::vector<std::vector<std::pair<double, double>>> runs;
  for (int32_t step : {1, -1}) {
    host.elements = [step] {
      int32_t status = -1;
      ZNGPOLYLINIE(3, 1, 0, step > 0 ? 1 : 5, step > 0 ? 5 : 1, step, status);
      EXPECT_EQ(status, 0);
    };
    ASSERT_EQ(Export(), 0);
    const d2::Drawing d = Decoded();
    ASSERT_EQ(d.elements.size(), 1u);
    std::vector<std::pair<double, double>> run;
    for (const d2::Figure& f : d.elements[0].group.members) run.emplace_back(f.points[0].x, f.points[0].y);
    runs.push_back(run);
  }
  ASSERT_EQ(runs[0].size(), 4u);
  EXPECT_EQ(runs[0], (std::vector<std::pair<double, double>>{{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  EXPECT_EQ(runs[1], (std::vector<std::pair<double, double>>{{0, 0}, {0, 3}, {4, 3}, {4, 0}}));
}

TEST_F(Export2DFileTest, ArcSegmentsOfOneCircleJoinAndLinesMeetThemOnTheCircle) {
  View();
  Mode(3);
  const auto arcRing = [](int segments) {
    std::vector<PolylineEntry> e;
    for (int k = 0; k <= segments; ++k) {
      const double a = 2 * M_PI * k / segments;
      e.push_back({5 * std::cos(a), 5 * std::sin(a), 0, 0, 5, 1, 2});
    }
    return e;
  };
  std::vector<d2::Element> written;
  const auto run = [&](std::vector<PolylineEntry> entries) {
    host.elements = [entries] {
      int32_t status = -1;
      ZNGPOLYLINIEENTRIES(entries, 0, 1, 0, status);
    };
    ASSERT_EQ(Export(), 0);
    written = Decoded().elements;
  };
  run(arcRing(4));
  ASSERT_EQ(written.size(), 1u);
  ASSERT_EQ(written[0].group.members.size(), 1u);
  const d2::Figure& circle = written[0].group.members[0];
  EXPECT_EQ(circle.kind, 5);
  EXPECT_EQ(circle.points[2].number, circle.points[0].number);
  run(arcRing(2));
  EXPECT_TRUE(written.empty() || written[0].group.members.empty());
  // A line from (10, 0) to a vertex just off the circle of the arc that
  // follows ends exactly on that circle; the arc from there to (0, 5) runs
  // counter-clockwise about the origin.
  run({{10, 0, 0, 0, 0, 1, 2}, {5.0000004, 0.0000003, 0, 0, 5, 1, 2}, {0, 5, 0, 0, 0, 0, 0}});
  ASSERT_EQ(written.size(), 1u);
  ASSERT_EQ(written[0].group.members.size(), 2u);
  const d2::Figure& line = written[0].group.members[0];
  const d2::Figure& arc = written[0].group.members[1];
  EXPECT_NEAR(std::hypot(line.points[1].x, line.points[1].y), 5.0, 1e-12);
  EXPECT_EQ(arc.kind, 3);
  EXPECT_EQ(arc.points[0].number, line.points[1].number);
  EXPECT_EQ(arc.points[0].x, line.points[1].x);
}

// Four-point arcs: figures served from a table of their own.
struct ArcFigure {
  int32_t pen, lineType, points[4];
};
std::vector<ArcFigure> g_arcs;
int32_t ArcFig(int32_t obj, int32_t& subtype, int32_t& pen, int32_t& lineType, int32_t* points, int32_t max) {
  if (obj < 1 || obj > static_cast<int32_t>(g_arcs.size()) || max < 4) return 0;
  const ArcFigure& a = g_arcs[obj - 1];
  subtype = 25;
  pen = a.pen;
  lineType = a.lineType;
  std::copy(a.points, a.points + 4, points);
  return 4;
}

class FourPointArcTest : public Export2DFileTest {
 public:
  // An arc of a quarter circle about (cx, cy) from angle a0 (degrees), its
  // four points evenly spaced, the first two at height z, the others at zEnd.
  int32_t Arc(double cx, double cy, double r, double a0, double sweep, int32_t pen, double z = 0, double zEnd = 0) {
    ArcFigure f{pen, 1, {}};
    for (int i = 0; i < 4; ++i) {
      const double a = (a0 + sweep * i / 3.0) * M_PI / 180.0;
      f.points[i] = sectiontest::Pt(cx + r * std::cos(a), cy + r * std::sin(a), i < 2 ? z : zEnd);
    }
    g_arcs.push_back(f);
    return static_cast<int32_t>(g_arcs.size());
  }

 protected:
  void SetUp() override {
    Export2DFileTest::SetUp();
    records = Records();
    records.getFig = ArcFig;
    SetElementRecords(&records);
    g_arcs.clear();
    View();
    Mode(3);
  }
  std::vector<d2::Element> Run(std::function<void()> pass) {
    host.elements = std::move(pass);
    EXPECT_EQ(Export(), 0);
    return Decoded().elements;
  }
  ElementRecords records{};
};

// The circumcentre of three points, for comparison.
void Circumcentre(const double* a, const double* b, const double* c, double& x, double& y) {
  const double d = 2 * (a[0] * (b[1] - c[1]) + b[0] * (c[1] - a[1]) + c[0] * (a[1] - b[1]));
  const double a2 = a[0] * a[0] + a[1] * a[1], b2 = b[0] * b[0] + b[1] * b[1], c2 = c[0] * c[0] + c[1] * c[1];
  x = (a2 * (b[1] - c[1]) + b2 * (c[1] - a[1]) + c2 * (a[1] - b[1])) / d;
  y = (a2 * (c[0] - b[0]) + b2 * (a[0] - c[0]) + c2 * (b[0] - a[0])) / d;
}

TEST_F(FourPointArcTest, PiecesOfOneCircleBecomeOneArc) {
  const int32_t first = Arc(3, 4, 5, 0, 90, 2), second = Arc(3, 4, 5, 90, 90, 2);
  const auto joined = Run([&] {
    EXPBOGRES();
    ZNGBOG4P(first, 1, 0);
    ZNGBOG4P(second, 6, 0);  // another layer: joined all the same
    EXPBOGFLUSH();
  });
  ASSERT_EQ(joined.size(), 1u);
  const d2::Figure& arc = joined[0].figure;
  EXPECT_EQ(arc.kind, 3);
  EXPECT_EQ(arc.layer, 1);
  double s[2], m[2], e[2];
  for (int i = 0; i < 4; ++i) {
    double z = 0;
    if (i == 0) GETPKT(g_arcs[0].points[0], s[0], s[1], z);
    if (i == 1) GETPKT(g_arcs[1].points[0], m[0], m[1], z);
    if (i == 2) GETPKT(g_arcs[1].points[3], e[0], e[1], z);
  }
  double cx = 0, cy = 0;
  Circumcentre(s, m, e, cx, cy);
  EXPECT_NEAR(arc.points[1].x, cx, 1e-9);
  EXPECT_NEAR(arc.points[1].y, cy, 1e-9);
  EXPECT_NEAR(arc.points[0].x, 8, 1e-9);
  EXPECT_NEAR(arc.points[2].x, -2, 1e-9);
  EXPECT_NEAR(arc.points[2].y, 4, 1e-9);

  // Clockwise pieces keep their direction; a different pen is a new arc.
  g_arcs.clear();
  const int32_t cw = Arc(0, 0, 2, 90, -90, 2), other = Arc(0, 0, 2, 0, -90, 3);
  const auto two = Run([&] {
    EXPBOGRES();
    ZNGBOG4P(cw, 1, 0);
    ZNGBOG4P(other, 1, 0);
    EXPBOGFLUSH();
  });
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].figure.kind, 4);
  EXPECT_EQ(two[1].figure.pen, 3);
}

TEST_F(FourPointArcTest, ArcsThatAreNoCircleBecomeChords) {
  struct Case {
    const char* what;
    std::function<int32_t(FourPointArcTest&)> make;
    int32_t override;
    std::vector<int32_t> kinds;  // kinds written: the pending arc first
    int32_t pen;
  };
  const Case cases[] = {
      {"collinear points",
       [](FourPointArcTest& t) {
         ArcFigure f{
             2,
             1,
             {sectiontest::Pt(0, 0, 1), sectiontest::Pt(1, 0, 1), sectiontest::Pt(2, 0, 1), sectiontest::Pt(3, 0, 1)}};
         (void)t;
         g_arcs.push_back(f);
         return static_cast<int32_t>(g_arcs.size());
       },
       0,
       {3, 1, 1, 1},
       2},
      {"last chord above the storey",
       [](FourPointArcTest& t) { return t.Arc(0, 0, 2, 0, 90, 2, 1, 5); },
       0,
       {3, 1, 1},
       2},
      {"override pen and line type", [](FourPointArcTest& t) { return t.Arc(0, 0, 2, 0, 90, 2, 1, 1); }, 1, {3, 3}, 9},
  };
  const ProgramStorey storey(0.0, 3.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_arcs.clear();
    const int32_t pending = Arc(20, 20, 1, 0, 90, 2, 1, 1);
    const int32_t fig = c.make(*this);
    const auto written = Run([&] {
      EXPBOGRES();
      ZNGBOG4P(pending, 1, 0);
      ZNGBOG4P(fig, 1, c.override);
      EXPBOGFLUSH();
    });
    std::vector<int32_t> kinds;
    for (const auto& e : written) kinds.push_back(e.figure.kind);
    EXPECT_EQ(kinds, c.kinds);
    EXPECT_EQ(written.back().figure.pen, c.pen);
    if (c.override) {
      EXPECT_EQ(written.back().figure.lineType, 4);
    }
  }
}

TEST_F(FourPointArcTest, FloorPlanArcOutsideTheWindowWritesNothing) {
  FloorPlan();
  const int32_t inside = Arc(50, 40, 5, 0, 90, 2), outside = Arc(500, 400, 5, 0, 90, 2);
  const auto written = Run([&] {
    EXPBOGRES();
    ZNGBOG4P(inside, 1, 0);
    ZNGBOG4P(outside, 1, 0);  // the pending arc is not flushed by it either
    EXPECT_EQ(CZNG2D.arcPending, 1);
    EXPBOGFLUSH();
  });
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NEAR(written[0].figure.points[1].x, 40, 1e-9);  // centre, shifted
}

}  // namespace
