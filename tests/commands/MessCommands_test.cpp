#include "commands/MessCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "commands/MessKernel.h"
#include "kernel/object_table.h"
#include "kernel/undo_journal.h"
#include "model/AoLine.h"
#include "model/AoMarker.h"
#include "model/AoPoly.h"
#include "model/FigureKernel.h"
#include "model/ObjRef.h"
#include "store/MemMem.h"
#include "store/PktMem.h"

namespace {

struct DialogLog {
  int opened = 0, closed = 0, focused = 0;
  std::map<int32_t, std::string> texts;
  std::map<int32_t, bool> shown;
};

class FakeDialog : public MeasureDialog {
 public:
  explicit FakeDialog(DialogLog& log) : m_log(log) { ++m_log.opened; }
  ~FakeDialog() override { ++m_log.closed; }
  void SetText(int32_t control, const std::u16string& text) override {
    m_log.texts[control] = tirk::platform::Utf16ToUtf8(text);
  }
  void ShowControl(int32_t control, bool shown) override { m_log.shown[control] = shown; }
  void FocusCount() override { ++m_log.focused; }

 private:
  DialogLog& m_log;
};

class FakeHost : public MeasureDialogHost {
 public:
  std::unique_ptr<MeasureDialog> Open(GraphikInput&, int32_t templateId) override {
    templates.push_back(templateId);
    return std::make_unique<FakeDialog>(log);
  }
  DialogLog log;
  std::vector<int32_t> templates;
};

// A top view with a window of 100 by 100 (picks reach 10 around the cursor).
class MeasureTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    previousHost = SetMeasureDialogHost(&host);
    SnapWindow(100);
    RegisterTableCommands(view.Manager(), {1031, 1044});
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    SetMeasureDialogHost(previousHost);
    InputTest::TearDown();
  }
  int32_t AddLine(double x1, double y1, double x2, double y2) {
    const int32_t points[2] = {PktMemNew(x1, y1, 0), PktMemNew(x2, y2, 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, points);
    ADDOBJ(obj);
    return obj;
  }
  // The objects of the drawing of an object class and type code.
  std::vector<int32_t> Objects(int32_t cls, int32_t type) {
    std::vector<int32_t> found;
    int32_t cursor = GETOBJLIS(), obj = 0;
    while (LISNEXT(cursor, obj) != 0) {
      const ObjEntry e = ReadObj(obj);
      if (e.cls == cls && e.type == type && e.act > 0) found.push_back(obj);
    }
    return found;
  }
  std::string Value(int32_t control) { return host.log.texts[control]; }
  Command* Current() { return view.Manager().Current().command; }

  FakeHost host;
  MeasureDialogHost* previousHost = nullptr;
};

TEST_F(MeasureTest, TwoPointsGiveTheLengthAndItsComponentsDividedByTheLayerFactor) {
  struct Case {
    double factor;
    const char* length;
    const char* dx;
    const char* dy;
  };
  for (const Case& c : {Case{1.0, "5.000000", "3.000000", "4.000000"}, Case{2.0, "2.500000", "1.500000", "2.000000"}}) {
    SetPar(5825, c.factor);
    Run(1031);
    ASSERT_EQ(view.Manager().Current().id, 1031);
    EXPECT_EQ(ViewPrompt(), "Distanz messen 1.Punkt (Figur):");
    Pick(10, 10);
    EXPECT_EQ(ViewPrompt(), "Distanz messen 2.Punkt:");
    Pick(13, 14);
    EXPECT_EQ(Value(4416), c.length);
    EXPECT_EQ(Value(4417), c.dx);
    EXPECT_EQ(Value(4418), c.dy);
    EXPECT_EQ(Value(4419), "0.000000");
    EXPECT_EQ(Value(4436), "dX:");
    EXPECT_TRUE(host.log.shown[4438]);
    EXPECT_EQ(host.log.focused, 1);
    EXPECT_EQ(static_cast<Cmd_Distanz*>(Current())->State(), 2);
    // The measured line is a temporary line, highlighted, then taken off.
    const int32_t line = CDIST().figure;
    EXPECT_EQ(CDIST().ownFigure, 1);
    EXPECT_EQ(params.drawn.back(), std::make_pair(line, 2));
    Key(kCodeBackspace);
    EXPECT_EQ(Value(4416), "");
    EXPECT_EQ(params.drawn.back(), std::make_pair(line, 0));
    EXPECT_EQ(CDIST().figure, 0);
    view.Manager().EndBelowKind(view, 9, 1);
    host.log = DialogLog{};
  }
}

TEST_F(MeasureTest, FigureModeMeasuresAPickedLineAtOnceAndReportsAMissingFigure) {
  AddLine(10, 10, 50, 10);
  SetParI(5648, 2);
  Run(1031);
  Pick(20, 11);
  EXPECT_EQ(Value(4416), "40.000000");
  EXPECT_EQ(Value(4417), "40.000000");
  EXPECT_EQ(Value(4418), "0.000000");
  EXPECT_EQ(static_cast<Cmd_Distanz*>(Current())->State(), 2);
  EXPECT_EQ(CDIST().ownFigure, 0);

  Pick(90, 90);  // nothing there: message 20, back to the first point
  EXPECT_EQ(params.messages, std::vector<int32_t>{20});
  EXPECT_EQ(static_cast<Cmd_Distanz*>(Current())->State(), 0);
  EXPECT_EQ(Value(4416), "");
}

TEST_F(MeasureTest, SwitchingTheModeWhileWaitingForTheSecondPointDropsTheFirst) {
  Run(1031);
  Pick(10, 10);
  SetBarInt(5648, 2);
  EXPECT_EQ(static_cast<Cmd_Distanz*>(Current())->State(), 0);
  EXPECT_EQ(ViewPrompt(), "Distanz messen 1.Punkt (Figur):");
  EXPECT_EQ(CDIST().firstPoint, 0);
}

// A line of length 10 in 4 parts: 3 markers at 2.5, 5 and 7.5 of size 10 / 16,
// or of the fixed size; one undo step takes them all back.
TEST_F(MeasureTest, DividingAMeasuredLinePlacesMarkersInOneUndoStep) {
  AddLine(10, 20, 20, 20);
  SetParI(5648, 2);
  SetParI(5649, 4);
  for (const bool fixed : {false, true}) {
    SetParI(6008, fixed ? 2 : 1);
    SetPar(6007, 2.0);
    Run(1031);
    Pick(15, 21);
    ASSERT_EQ(Value(4416), "10.000000");
    Key(kCodeF1);
    const std::vector<int32_t> markers = Objects(2, 69);
    ASSERT_EQ(markers.size(), 3u);
    std::vector<double> xs;
    for (const int32_t m : markers) {
      ObjRef r(m, 0);
      const Ao::Marker marker(&r);
      double x = 0, y = 0, z = 0;
      PktMemGet(marker.point, x, y, z);
      xs.push_back(x);
      EXPECT_DOUBLE_EQ(y, 20.0);
      EXPECT_DOUBLE_EQ(marker.size, fixed ? 1.0 : 0.625);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_DOUBLE_EQ(xs[0], 12.5);
    EXPECT_DOUBLE_EQ(xs[1], 15.0);
    EXPECT_DOUBLE_EQ(xs[2], 17.5);
    EXPECT_EQ(static_cast<Cmd_Distanz*>(Current())->State(), 0);
    view.Manager().EndBelowKind(view, 9, 1);
    int32_t result = 0;
    UNDOAUSF(result);
    EXPECT_TRUE(Objects(2, 69).empty());
  }
}

TEST_F(MeasureTest, AngleByPointsRunsCounterClockwiseFromTheFirstLeg) {
  struct Case {
    int32_t mode;
    std::vector<std::pair<double, double>> picks;
    const char* value;
  };
  const Case cases[] = {
      {4, {{40, 40}, {50, 40}, {40, 50}}, "90.000000"},
      {4, {{40, 40}, {40, 50}, {50, 40}}, "270.000000"},
      {3, {{40, 40}, {50, 40}}, "360.000000"},
      {3, {{40, 40}, {30, 50}}, "135.000000"},
      {4, {{40, 40}, {50, 40}, {60, 40}}, "360.000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    SetParI(5650, c.mode);
    Run(1044);
    EXPECT_EQ(ViewPrompt(), "Winkel messen 1.Punkt:");
    for (const auto& [x, y] : c.picks) Pick(x, y);
    EXPECT_EQ(Value(4420), c.value);
    EXPECT_EQ(Value(4422), "Winkel:");
    EXPECT_EQ(Value(4421), "");
    view.Manager().EndBelowKind(view, 9, 1);
  }
}

TEST_F(MeasureTest, ARepeatedPointIsRefusedAndTheCountStays) {
  SetParI(5650, 4);
  Run(1044);
  Pick(40, 40);
  Pick(40, 40);
  EXPECT_EQ(static_cast<Cmd_WinkelMessen*>(Current())->Count(), 1);
  EXPECT_EQ(ViewPrompt(), "Winkel messen 2.Punkt:");
}

TEST_F(MeasureTest, FiguresGiveTheirAngleOrTheDistanceOfParallels) {
  AddLine(10, 10, 50, 10);   // horizontal
  AddLine(10, 20, 50, 60);   // 45 degrees, from (10, 20)
  AddLine(10, 12, 50, 12);   // parallel to the first, 2 above
  SetParI(5650, 1);
  Run(1044);
  EXPECT_EQ(ViewPrompt(), "Winkelmessen: Richtungsfigur:");
  Pick(30, 10.2);  // a horizontal line: measured at its left end, a full turn
  EXPECT_EQ(Value(4420), "360.000000");
  Pick(30, 40);
  EXPECT_EQ(Value(4420), "45.000000");

  SetBarInt(5650, 2);
  EXPECT_EQ(Value(4420), "");
  Pick(45, 9.8);
  Pick(45, 12.2);
  EXPECT_EQ(Value(4421), "Figuren sind parallel !!");
  EXPECT_EQ(Value(4422), "Abstand:");
  EXPECT_EQ(Value(4420), "2.000000");
}

TEST_F(MeasureTest, ParallelDistancesBelowTheDisplayPrecisionChangeForm) {
  EXPECT_EQ(ParallelDistanceText(2.0), "2.000000");
  EXPECT_EQ(ParallelDistanceText(5e-8), "5.00e-08");
  EXPECT_EQ(ParallelDistanceText(5e-11), "0.00");
  EXPECT_EQ(ParallelDistanceText(0.0), "0.00");
}

// A right angle in 3 parts: two rays of the first leg's length at 30 and 60
// degrees, in one polygon element, undoable in one step; no temporary
// element of the measurement is left.
TEST_F(MeasureTest, DividingAnAngleDrawsRaysInOnePolygon) {
  SetParI(5650, 4);
  SetParI(5651, 3);
  Run(1044);
  Pick(40, 40);
  Pick(50, 40);
  Pick(40, 60);
  ASSERT_EQ(Value(4420), "90.000000");
  const int32_t arc = CWINK().result;
  Key(kCodeF1);
  EXPECT_NE(std::find(params.drawn.begin(), params.drawn.end(), std::make_pair(arc, 0)), params.drawn.end());
  EXPECT_EQ(CWINK().result, 0);
  EXPECT_EQ(CWINK().list, 0);
  const std::vector<int32_t> polys = Objects(2, 5);
  ASSERT_EQ(polys.size(), 1u);
  int32_t layer = 0, figures = 0, viewCode = 0, extra = 0;
  GETPOLY(ReadObj(polys[0]).rec, layer, figures, viewCode, extra);
  std::vector<double> angles;
  int32_t cursor = figures, line = 0;
  while (LISNEXT(cursor, line) != 0) {
    int32_t type = 0, pen = 0, lineType = 0, flag = 0, points[4] = {}, count = 0;
    GETFIG(type, pen, lineType, flag, points, 4, line, count);
    ASSERT_EQ(count, 2);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    PktMemGet(points[0], x0, y0, z0);
    PktMemGet(points[1], x1, y1, z1);
    EXPECT_NEAR(std::hypot(x1 - x0, y1 - y0), 10.0, 1e-9);
    angles.push_back(std::atan2(y1 - y0, x1 - x0) * 180.0 / 3.14159265358979323846);
  }
  std::sort(angles.begin(), angles.end());
  ASSERT_EQ(angles.size(), 2u);
  EXPECT_NEAR(angles[0], 30.0, 1e-9);
  EXPECT_NEAR(angles[1], 60.0, 1e-9);
  EXPECT_EQ(static_cast<Cmd_WinkelMessen*>(Current())->Count(), 0);
  int32_t result = 0;
  UNDOAUSF(result);
  EXPECT_TRUE(Objects(2, 5).empty());
}

TEST_F(MeasureTest, WithoutADialogHostTheMeasuringCommandsAreNotOffered) {
  SetMeasureDialogHost(nullptr);
  EXPECT_FALSE(view.Manager().IsAvailable(1031));
  EXPECT_FALSE(view.Manager().IsAvailable(1044));
  SetMeasureDialogHost(&host);
  EXPECT_TRUE(view.Manager().IsAvailable(1031));
}

}  // namespace
