#include "commands/AngleTakingCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/InputTestEnv.h"
#include "kernel/object_table.h"
#include "model/AoLine.h"
#include "params/ParamTarget.h"
#include "params/WinkelParameter.h"
#include "store/PktMem.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180; }

// Lines through (50, 50) in a top view of 100 by 100; an angle is taken for
// the coordinate angle 5005 or for the chain angle 5327, with the expected
// result from the directions of the picks (plain trigonometry).
class AngleTakingTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    SnapWindow(100);
    RegisterTableCommands(view.Manager(), {1032, 1036, 1037, 1038, 1039});
    ResetRecentAngles();
  }
  void TearDown() override {
    view.Manager().EndBelowKind(view, 9, 1);
    InputTest::TearDown();
  }
  // A line through (50, 50) in the direction deg, from 40 behind to 40 ahead.
  void Line(double deg) {
    const int32_t ends[2] = {PktMemNew(50 - 40 * std::cos(Rad(deg)), 50 - 40 * std::sin(Rad(deg)), 0),
                             PktMemNew(50 + 40 * std::cos(Rad(deg)), 50 + 40 * std::sin(Rad(deg)), 0)};
    int32_t obj = 0;
    PUTLIN(obj, 1, 1, ends);
    ADDOBJ(obj);
  }
  static void At(double deg, double r, double& x, double& y) {
    x = 50 + r * std::cos(Rad(deg));
    y = 50 + r * std::sin(Rad(deg));
  }
  void PickAt(double deg, double r) {
    double x = 0, y = 0;
    At(deg, r, x, y);
    view.Manager().InputPoint(view, x, y, 0);
  }
  static double Value(int32_t id) { return FindParameter(id)->GetDouble(); }
  int32_t Current() { return view.Manager().Current().id; }
};

TEST_F(AngleTakingTest, TakenAnglesAreReducedByTheParameterTheyFill) {
  struct Case {
    const char* name;
    int32_t command, param;
    std::vector<double> lines;           // directions of the lines in the drawing
    std::vector<std::pair<double, double>> picks;  // (direction, distance) from (50, 50)
    double want;                          // degrees
  } cases[] = {
      {"a figure's direction has no sense", 1036, 5327, {135}, {{135, 20}}, -45},
      {"two points for another angle keep their sense", 1032, 5327, {}, {{0, 0}, {135, 20}}, 135},
      {"two points for the coordinate angle", 1032, 5005, {}, {{0, 0}, {135, 20}}, -45},
      {"three points for another angle", 1037, 5327, {}, {{0, 0}, {0, 20}, {200, 20}}, -160},
      {"three points for the coordinate angle", 1037, 5005, {}, {{0, 0}, {0, 20}, {200, 20}}, 20},
      {"the angle between two figures", 1038, 5327, {0, 60}, {{0, 30}, {60, 30}}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double deg : c.lines) Line(deg);
    FindParameter(c.param)->SetDouble(1.0);
    view.Manager().Execute(view, c.command, c.param);
    ASSERT_EQ(Current(), c.command);
    for (const auto& [deg, r] : c.picks) PickAt(deg, r);
    EXPECT_NEAR(Value(c.param), Rad(c.want), 1e-9);
    EXPECT_NE(Current(), c.command);  // the command ended with the value
    double recent = 0;
    ASSERT_EQ(GetRecentAngle(1, recent), 1);
    EXPECT_NEAR(recent, Rad(c.want), 1e-9);
    view.Manager().EndBelowKind(view, 9, 1);
    int32_t cursor = GETOBJLIS(), obj = 0;
    while (LISNEXT(cursor, obj) != 0) AUSOBJ(obj);
  }
}

TEST_F(AngleTakingTest, TheCommandEndsWhenItsParameterTakesAnotherValue) {
  FindParameter(5327)->SetDouble(0.5);
  view.Manager().Execute(view, 1032, 5327);
  PickAt(0, 0);
  view.Manager().InputParameter(view, 5327);  // the same value again: it goes on
  EXPECT_EQ(Current(), 1032);
  FindParameter(5327)->SetDouble(0.7);
  view.Manager().InputParameter(view, 5327);
  EXPECT_NE(Current(), 1032);
  EXPECT_DOUBLE_EQ(Value(5327), 0.7);
}

TEST_F(AngleTakingTest, BackspaceStartsOverAndAtTheFirstStepEnds) {
  view.Manager().Execute(view, 1037, 5327);
  PickAt(0, 0);
  PickAt(0, 20);
  view.Manager().InputKey(view, kCodeBackspace);  // starts over
  EXPECT_EQ(Current(), 1037);
  PickAt(90, 0);
  PickAt(90, 20);
  PickAt(180, 20);
  EXPECT_NEAR(Value(5327), Rad(90), 1e-9);
  view.Manager().Execute(view, 1037, 5327);
  view.Manager().InputKey(view, kCodeBackspace);
  EXPECT_NE(Current(), 1037);
}

TEST_F(AngleTakingTest, TheCoordinateSystemTurnsAlongTheFigureUnderTheCrossHair) {
  Line(120);
  double x = 0, y = 0;
  At(120, 25, x, y);
  view.Track().rawX = x;  // the cross-hair stands on the line
  view.Track().rawY = y;
  view.Manager().Execute(view, 1039, 0);
  EXPECT_NEAR(Value(5005), Rad(-60), 1e-9);
  EXPECT_NE(Current(), 1039);
}

// The dialog's "Figur" and "2 Punkte" go on to the angle-taking commands for
// the coordinate angle, posted to the view; closing it posts nothing.
TEST_F(AngleTakingTest, TheCoordinateAngleDialogHandsOnToTheAngleTakingCommands) {
  struct Host : CoordinateAngleDialogHost {
    int32_t answer = 0;
    int32_t Run() override { return answer; }
  } host;
  struct View : ParamWindow {
    std::vector<std::pair<intptr_t, intptr_t>> posted;
    bool Post(uint32_t message, intptr_t w, intptr_t l) override {
      if (message == kMsgCommandNotify) posted.push_back({w, l});
      return true;
    }
    void Focus() override {}
  } window;
  RegisterTableCommands(view.Manager(), {1060});
  EXPECT_FALSE(view.Manager().IsAvailable(1060));  // no dialog without its host
  SetCoordinateAngleDialogHost(&host);
  ParamWindow* previous = SetParamView(&window);
  EXPECT_TRUE(view.Manager().IsAvailable(1060));
  for (int32_t answer : {-1, -2, 1}) {
    host.answer = answer;
    view.Manager().Execute(view, 1060, 0);
    EXPECT_NE(Current(), 1060);
  }
  EXPECT_EQ(window.posted, (std::vector<std::pair<intptr_t, intptr_t>>{{5005, 1036}, {5005, 1032}}));
  SetParamView(previous);
  SetCoordinateAngleDialogHost(nullptr);
}

}  // namespace
