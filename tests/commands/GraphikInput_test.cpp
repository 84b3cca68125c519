#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/CommandManager.h"
#include "commands/CursorTrack.h"
#include "commands/GraphikInput.h"
#include "commands/RegisterCommands.h"
#include "commands/ViewCommands.h"
#include "commands/VirtualKeys.h"
#include "tests/commands/HeadlessView.h"

namespace {

// An input command that records its points and sets the feedback its test
// asks for at Start; while it runs it looks at the screen.
class PointCommand : public Command {
 public:
  std::function<void(GraphikInput&)> atStart;
  std::vector<std::vector<double>> points;
  bool screenBlankDuringCall = true;
  HeadlessView* view = nullptr;

  int32_t Start(GraphikInput& v, int32_t previous, int32_t restart) override {
    Command::Start(v, previous, restart);
    if (atStart) atStart(v);
    return 1;
  }
  int32_t PointWithKeys(GraphikInput&, double x, double y, int32_t keys) override {
    points.push_back({x, y, double(keys)});
    if (view && !view->Blank()) screenBlankDuringCall = false;
    return 1;
  }
};

class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    auto owned = std::make_unique<PointCommand>();
    command = owned.get();
    command->view = &view;
    view.Manager().Register(1203, kKindInput, std::move(owned));
    RegisterCommands(view);
  }
  void StartInput() { view.Manager().Execute(view, 1203, 0); }
  Box Window() const { return view.output.Window(); }

  HeadlessView view;
  PointCommand* command = nullptr;
};

// Typed characters come as a key that the table does not bind, then the character.
void Type(GraphikInput& view, std::u16string_view text) {
  for (char16_t c : text) {
    view.OnKeyDown(0, 0, false);
    view.OnChar(c, false);
  }
}

void ExpectBox(const Box& b, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(b.xmin, x1, 1e-9);
  EXPECT_NEAR(b.ymin, y1, 1e-9);
  EXPECT_NEAR(b.xmax, x2, 1e-9);
  EXPECT_NEAR(b.ymax, y2, 1e-9);
}

TEST_F(ViewTest, CrossHairIsDrawnInXorAndLeavesThePixelsExactlyAroundEveryCommandCall) {
  StartInput();
  view.Enter(30, 40);
  EXPECT_TRUE(view.Marked(31, 40));  // the crossing pixel itself is inverted twice
  EXPECT_TRUE(view.Marked(5, 40));   // the horizontal line reaches the edges
  EXPECT_TRUE(view.Marked(30, 95));  // and the vertical one
  EXPECT_FALSE(view.Marked(5, 5));
  const auto shown = view.Pixels();

  view.Click(30, 40);
  ASSERT_EQ(command->points.size(), 1u);
  EXPECT_TRUE(command->screenBlankDuringCall);
  EXPECT_EQ(view.Pixels(), shown);  // the same cross-hair again afterwards

  view.MoveMouse(60, 20);
  EXPECT_FALSE(view.Marked(5, 40));
  EXPECT_TRUE(view.Marked(5, 20));
  view.OnKillFocus();
  EXPECT_TRUE(view.Blank());
  EXPECT_EQ(view.Track().ShowCounter(), 0);
}

TEST_F(ViewTest, MovingTheMouseOverAViewWithoutTheFocusDrawsNothing) {
  view.MoveMouse(30, 40);
  EXPECT_TRUE(view.Blank());
  EXPECT_FALSE(view.IsTracking());
}

TEST_F(ViewTest, EveryRubberBandErasesExactly) {
  struct Case {
    int32_t kind, colour, aligned;
    double angle;
  };
  const Case cases[] = {
      {1, -1, 1, 0.0}, {2, 1, 1, 0.0},  {3, -2, 1, 0.0}, {3, 5, 1, 0.5}, {3, 1, 0, 0.5},
      {4, 1, 1, 0.0},  {9, -1, 1, 0.0}, {0, 1, 1, 0.3},
  };
  SetCrossHairColour(3);  // two XOR passes
  for (const Case& c : cases) {
    HeadlessView v;
    v.Enter(50, 50);
    v.Track().SetAxisAngle(v, c.angle);
    v.SetRubberBand(c.kind, 20, 30, c.colour, 1, c.aligned);
    for (int i = 0; i < 5; ++i) v.MoveMouse(60 + 5 * i, 70 - 3 * i);
    {
      CursorTrackGuard guard(v);
      EXPECT_TRUE(v.Blank()) << c.kind << " " << c.colour;
    }
    if (c.kind == 2 || c.kind == 4) {
      EXPECT_TRUE(v.Marked(40, 30 + (58 - 30) * 20 / 60)) << c.kind;
    }
    v.OnMouseLeaveMessage();
    EXPECT_TRUE(v.Blank()) << c.kind << " " << c.colour;
  }
  SetCrossHairColour(-1);
}

TEST_F(ViewTest, UnrotatedRectangleBandUnderARotatedSystemIsAxisParallel) {
  view.Enter(50, 50);
  view.Track().SetAxisAngle(view, 0.5);
  view.SetRubberBand(3, 20, 20, 1, 1, 0);
  view.MoveMouse(80, 70);
  CursorTrackGuard guard(view);
  view.Track().DrawRubberBand(view, 1);
  EXPECT_TRUE(view.Marked(50, 20));
  EXPECT_TRUE(view.Marked(80, 50));
  EXPECT_TRUE(view.Marked(20, 45));
  EXPECT_TRUE(view.Marked(50, 70));
}

TEST_F(ViewTest, ClickDeliversTheEffectivePointAfterOrthoAndPlacement) {
  command->atStart = [](GraphikInput& v) { v.SetRubberBand(2, 10, 10, 1, 1, 1); };
  StartInput();
  view.Enter(40, 13);
  view.Track().SetOrtho(view, 1);
  view.Click(40, 13, kMouseShift);
  view.MoveMouse(13, 13);  // a tie keeps the horizontal leg
  view.Click(13, 13, kMouseCtrl);
  view.Click(13, 13, kMouseRight);  // with the right button held: nothing
  view.Track().SetOrtho(view, 0);
  ASSERT_EQ(command->points.size(), 2u);
  EXPECT_EQ(command->points[0], (std::vector<double>{40, 10, 1}));
  EXPECT_EQ(command->points[1], (std::vector<double>{13, 10, 2}));

  // A placement held by a kept cross-hair move stays the effective point
  // while the cross-hair follows the mouse.
  command->points.clear();
  view.SetCursorMode(1, 1);
  EXPECT_EQ(view.MoveCursorTo(20, 25, 1), 1);
  view.MoveMouse(70, 70);
  double rx = 0, ry = 0;
  view.GetRawPoint(rx, ry);
  EXPECT_EQ(rx, 70);
  view.Click(70, 70);
  ASSERT_EQ(command->points.size(), 1u);
  EXPECT_EQ(command->points[0], (std::vector<double>{20, 25, 0}));
  EXPECT_EQ(view.MoveCursorTo(120, 25, 0), 0);  // outside the window
}

// The second point of a line: the band stays at its base while the
// placement is held at the point the command chose.
TEST_F(ViewTest, APlacementHeldUnderARubberBandLeavesTheBandAtItsBase) {
  command->atStart = [](GraphikInput& v) {
    v.SetCursorMode(1, 1);
    v.SetRubberBand(2, 10, 10, 1, 1, 1);
    v.HoldPlacement(30, 20);
  };
  view.Enter(50, 50);
  StartInput();
  EXPECT_EQ(view.GetPlacementMode(), 2);
  EXPECT_EQ(view.Track().Mode().baseX, 10);
  EXPECT_EQ(view.Track().Mode().baseY, 10);
  double x = 0, y = 0;
  view.GetPlacementOrRawPoint(x, y);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 20);
}

TEST_F(ViewTest, ClickWithTypedCharactersFirstStepsTowardTheMouse) {
  StartInput();
  view.Enter(50, 50);
  Type(view, u"5");
  view.Click(50, 50);  // no placement: the cross-hair does not move, no point
  EXPECT_TRUE(command->points.empty());
  EXPECT_EQ(view.Entry().Count(), 0);

  view.SetCursorMode(1, 1);
  view.MoveCursorTo(20, 20, 1);
  view.MoveMouse(60, 20);
  Type(view, u"5");
  view.Click(60, 20);
  ASSERT_EQ(command->points.size(), 1u);
  EXPECT_EQ(command->points[0], (std::vector<double>{25, 20, 0}));
}

TEST_F(ViewTest, RestoredModeWithItsPlacementOutsideTheWindowFallsBackToTheBasePoint) {
  view.Enter(50, 50);
  CursorTrackMode saved;
  saved.kind = 1;
  saved.baseX = 30;
  saved.baseY = 30;
  saved.placementMode = 2;
  saved.placementX = 500;
  saved.placementY = 30;
  view.Track().SetMode(view, saved, 0);
  EXPECT_EQ(view.GetPlacementMode(), 2);
  EXPECT_EQ(view.Track().Mode().placementX, 30);
  saved.baseX = 300;
  view.Track().SetMode(view, saved, 0);
  EXPECT_EQ(view.GetPlacementMode(), 1);
  view.OnKillFocus();
  EXPECT_TRUE(view.Blank());
}

TEST_F(ViewTest, SavedWindowHistory) {
  Box b;
  ASSERT_EQ(view.GetSavedWindow(0, b), 1);
  for (int i = 1; i <= 11; ++i) EXPECT_EQ(view.ZoomToBox(Box(0, 0, 100 - i, 100 - i)), 1);
  EXPECT_EQ(view.CurrentWindow(), 9);
  view.GetSavedWindow(9, b);
  ExpectBox(b, 0, 0, 89, 89);  // the last two overwrote slot 9
  view.GetSavedWindow(8, b);
  ExpectBox(b, 0, 0, 92, 92);

  EXPECT_EQ(view.SelectSavedWindow(3, 1), 1);
  ExpectBox(Window(), 0, 0, 97, 97);
  EXPECT_EQ(view.ZoomToBox(Box(0, 0, 50, 50)), 1);
  EXPECT_EQ(view.CurrentWindow(), 4);
  for (int n = 5; n < 10; ++n) EXPECT_EQ(view.GetSavedWindow(n, b), 0) << n;

  const int redraws = view.redraws;
  EXPECT_EQ(view.ZoomToBox(Box()), 0);  // the extent of an empty drawing
  EXPECT_EQ(view.ZoomToBox(Box(5, 5, 5, 50)), 0);
  EXPECT_EQ(view.CurrentWindow(), 4);
  EXPECT_EQ(view.redraws, redraws);
  ExpectBox(Window(), 0, 0, 50, 50);

  EXPECT_EQ(view.SelectSavedWindow(7, 1), 0);
  EXPECT_EQ(view.SelectSavedWindow(10, 1), 0);
  EXPECT_EQ(view.SelectSavedWindow(-1, 1), 0);
  EXPECT_EQ(view.StoreSavedWindow(10, Box(0, 0, 1, 1)), 0);
  EXPECT_EQ(view.StoreSavedWindow(2, Box(0, 0, 1, 1)), 1);
  EXPECT_EQ(view.CurrentWindow(), 4);
  EXPECT_EQ(view.StoreSavedWindow(0, Box(0, 0, 1, 1)), 1);
  EXPECT_EQ(view.GetSavedWindow(2, b), 0);
  EXPECT_EQ(view.GetSavedWindow(0, b), 1);
}

TEST_F(ViewTest, ResizeKeepsTheLastWindowCorner) {
  view.ZoomToBox(Box(10, 10, 60, 60));
  view.OnSize(0, 50);  // ignored
  ExpectBox(Window(), 10, 10, 60, 60);
  view.OnSize(51, 101);
  ExpectBox(Window(), 10, 10, 60, 110);
  view.OnSize(101, 101);
  ExpectBox(Window(), 10, 10, 60, 60);
}

TEST_F(ViewTest, ZoomByTwoCorners) {
  CommandManager& m = view.Manager();
  view.Enter(50, 50);
  m.Execute(view, 1015, 0);
  EXPECT_EQ(m.GetCurrentPrompt(), u"Zoomen 1.Punkt");
  m.InputPoint(view, 10, 10, 0);
  EXPECT_EQ(m.GetCurrentPrompt(), u"Zoomen 2.Punkt");
  EXPECT_EQ(view.Track().Mode().kind, 3);
  m.InputKey(view, kCodeBackspace);
  EXPECT_EQ(m.GetCurrentPrompt(), u"Zoomen 1.Punkt");
  m.InputPoint(view, 10, 10, 0);
  m.InputPoint(view, 10, 40, 0);  // both corners on one vertical line
  EXPECT_EQ(m.Current().id, 0);
  EXPECT_EQ(view.CurrentWindow(), 0);

  m.Execute(view, 1015, 0);
  m.InputPoint(view, 10, 10, 0);
  m.InputKey(view, kCodeF1);  // ends without zooming
  EXPECT_EQ(m.Current().id, 0);
  EXPECT_EQ(view.CurrentWindow(), 0);

  m.Execute(view, 1015, 0);
  m.InputKey(view, kCodeBackspace);  // before the first corner: ends
  EXPECT_EQ(m.Current().id, 0);

  m.Execute(view, 1015, 0);
  m.InputPoint(view, 30, 20, 0);
  m.InputPoint(view, 10, 10, 0);
  EXPECT_EQ(view.CurrentWindow(), 1);
  ExpectBox(Window(), 10, 10, 30, 30);
  EXPECT_FALSE(view.Blank());  // the cross-hair is back on the new window
}

TEST_F(ViewTest, PanByTwoPointsInterruptsAnInputAndGivesItBack) {
  CommandManager& m = view.Manager();
  command->atStart = [](GraphikInput& v) { v.SetPrompt(u"Anfangspunkt:"); };
  StartInput();
  m.Execute(view, 1016, 0);  // at the overview: nothing
  EXPECT_EQ(m.Current().id, 1203);
  view.ZoomToBox(Box(20, 20, 60, 60));
  m.Execute(view, 1016, 0);
  EXPECT_EQ(m.GetCurrentPrompt(), u"Zoomfenster verschieben 1.Punkt:");
  m.InputPoint(view, 10, 10, 0);
  m.InputPoint(view, 15, 10, 0);
  ExpectBox(Window(), 15, 20, 55, 60);
  EXPECT_EQ(m.Current().id, 1203);
  EXPECT_EQ(m.GetCurrentPrompt(), u"Anfangspunkt:");
  EXPECT_TRUE(command->points.empty());
}

TEST_F(ViewTest, CursorKeysStepTheCrossHair) {
  struct Case {
    std::u16string typed;
    double angle;  // of the coordinate system
    int32_t key, state;
    double dx, dy;
  };
  const double h = std::sqrt(0.5);
  const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
  const Case cases[] = {
      {u"", 0, vk::kPrior, 0, 1, 1},
      {u"", 0, vk::kLeft, 0, -1, 0},
      {u"1;90", 0, vk::kRight, 0, 0, 1},
      {u"1;90", 0, vk::kPrior, 0, -h, h},
      {u"2", 0, vk::kDown, 0, 0, -2},
      {u"", M_PI / 6, vk::kRight, 0, c30, s30},
  };
  for (const Case& c : cases) {
    HeadlessView v;
    RegisterCommands(v);
    v.Enter(50, 50);
    v.Track().SetAxisAngle(v, c.angle);
    Type(v, c.typed);
    ASSERT_TRUE(v.OnKeyDown(c.key, c.state, false));
    double x = 0, y = 0;
    v.GetCursorPoint(x, y);
    EXPECT_NEAR(x, 50 + c.dx, 1e-9) << c.key;
    EXPECT_NEAR(y, 50 + c.dy, 1e-9) << c.key;
    EXPECT_EQ(v.Entry().Count(), 0);
  }
}

TEST_F(ViewTest, CursorToMouseStepsFromAHeldPlacementTowardTheMouse) {
  view.Enter(50, 50);
  ASSERT_TRUE(view.OnKeyDown(vk::F(10), 0, false));  // no placement: nothing
  double x = 0, y = 0;
  view.GetCursorPoint(x, y);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50);

  struct Case {
    int32_t mouseX, mouseY;
    double dx, dy;
  };
  const Case cases[] = {{60, 67, 1, 1}, {52, 61, 0, 1}, {30, 51, -1, 0}, {40, 40, -1, -1}};
  for (const Case& c : cases) {
    view.SetCursorMode(1, 1);
    view.MoveCursorTo(50, 50, 1);  // holds the placement
    view.MoveMouse(c.mouseX, c.mouseY);
    view.OnKeyDown(vk::F(10), 0, false);
    view.GetCursorPoint(x, y);
    EXPECT_NEAR(x, 50 + c.dx, 1e-9) << c.mouseX << "," << c.mouseY;
    EXPECT_NEAR(y, 50 + c.dy, 1e-9) << c.mouseX << "," << c.mouseY;
  }
}

TEST_F(ViewTest, CursorStepAndCornerKeys) {
  view.Enter(50, 50);
  view.OnKeyDown(vk::kDelete, 0, false);
  view.OnKeyDown(vk::kDelete, 0, false);
  EXPECT_EQ(view.step, 0.25);
  view.OnKeyDown(vk::kInsert, 0, false);
  EXPECT_EQ(view.step, 0.5);
  view.OnKeyDown(vk::F(10), kKeyShift, false);
  double x = 0, y = 0;
  view.GetCursorPoint(x, y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 100);
  view.OnKeyDown(vk::kF1, kKeyShift, false);
  view.GetCursorPoint(x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
}

TEST_F(ViewTest, KeyPanStopsAtTheOverviewBox) {
  view.Enter(50, 50);
  auto pan = [&](std::u16string_view typed, int32_t key) {
    Type(view, typed);
    view.OnKeyDown(key, 0, false);
  };
  pan(u"V", vk::kRight);  // at the overview: nothing
  ExpectBox(Window(), 0, 0, 100, 100);
  view.ZoomToBox(Box(0, 0, 40, 40));
  pan(u"V", vk::kRight);
  ExpectBox(Window(), 40, 0, 80, 40);
  pan(u"v", vk::kRight);  // stopped at the right edge
  ExpectBox(Window(), 60, 0, 100, 40);
  pan(u"V5", vk::kUp);
  ExpectBox(Window(), 60, 5, 100, 45);
}

TEST_F(ViewTest, MouseWheel) {
  CommandManager& m = view.Manager();
  auto wheel = [&](int32_t mode, int32_t count, int32_t x, int32_t y) {
    WheelInput() = {mode, count, {x, 100 - y}};
    m.Execute(view, 1540, 0);
  };
  wheel(3, 1, 50, 50);  // at the overview: nothing
  ExpectBox(Window(), 0, 0, 100, 100);
  view.ZoomToBox(Box(20, 20, 60, 60));
  wheel(3, -3, 500, 50);  // outside: about the centre
  const double f = 1.05 * 1.05 * 1.05;
  ExpectBox(Window(), 40 - 20 * f, 40 - 20 * f, 40 + 20 * f, 40 + 20 * f);
  EXPECT_EQ(view.CurrentWindow(), 1);  // the history does not advance
  wheel(3, 2, 500, 50);
  ExpectBox(Window(), 40 - 20 * f * 0.9025, 40 - 20 * f * 0.9025, 40 + 20 * f * 0.9025, 40 + 20 * f * 0.9025);
  wheel(3, -40, 50, 50);  // past the overview box: exactly the box
  ExpectBox(Window(), 0, 0, 100, 100);
  view.ZoomToBox(Box(0, 80, 20, 100));
  wheel(1, 2, 50, 50);  // the top already at the overview's top
  ExpectBox(Window(), 0, 80, 20, 100);
  wheel(1, -2, 50, 50);
  ExpectBox(Window(), 0, 78, 20, 98);
  wheel(2, 3, 50, 50);
  ExpectBox(Window(), 3, 78, 23, 98);
}

TEST_F(ViewTest, RedrawCommandAndBasicKeys) {
  const int redraws = view.redraws;
  view.Manager().Execute(view, 1017, 0);
  EXPECT_EQ(view.redraws, redraws + 1);
  const KeyTable::Codes* escape = view.Keys().GetCodes(vk::kReturn, 0);
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(*escape, (KeyTable::Codes{kCodeCursorPoint}));
  ASSERT_NE(view.Keys().GetCodes(vk::F(10), kKeyShift), nullptr);
  EXPECT_EQ(*view.Keys().GetCodes(vk::F(10), kKeyShift), (KeyTable::Codes{1012}));
}

}  // namespace
