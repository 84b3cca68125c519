#include "commands/Cmd_PKons.h"

#include "SnapDrawing.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"
#include "commands/point_construction.h"
#include "graphics/KernelGraphics.h"
#include "graphics/ScreenKernelServices.h"
#include "kernel/startup.h"
#include "platform/codepage.h"
#include "resources/StringTable.h"
#include "support/Installed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class RecordingView : public GraphikInput {
 public:
  int32_t MoveCursorTo(double x, double y, int32_t) override {
    moved = Punkt3D(x, y, 0);
    return 1;
  }
  void TrackPopupMenu(const std::vector<std::pair<int32_t, std::u16string>>& items, double, double) override {
    menu = items;
  }
  std::optional<Punkt3D> moved;
  std::vector<std::pair<int32_t, std::u16string>> menu;
};

// A line input: its rubber band starts at the base point.
class LineInput : public Command {
 public:
  int32_t Start(GraphikInput& view, int32_t, int32_t) override {
    view.SetRubberBand(1, baseX, baseY, 1, 1, 0);
    return 1;
  }
  double baseX = 0.0, baseY = 0.0;
};

std::u16string Prompt(int32_t id) { return tirk::platform::Utf8ToUtf16(tirk::res::Text(id)); }

class PointConstructionTest : public SnapDrawingTest {
 protected:
  void SetUp() override {
    SnapDrawingTest::SetUp();
    RegisterTableCommands(view.Manager(), {1030, 1800, 1801, 1802, 1803});
    auto input = std::make_unique<LineInput>();
    lineInput = input.get();
    view.Manager().Register(1205, kKindInput, std::move(input));
    PKONSLOES();
    BuildDrawing();
  }
  void TearDown() override {
    PKONSLOES();
    SnapDrawingTest::TearDown();
  }
  void Start(int32_t id) {
    view.moved.reset();
    view.Manager().Execute(view, id, 0);
  }
  void Click(double x, double y) {
    view.Manager().InputPoint(view, x, y, 0);
    view.Manager().ProcessQueue(view);
  }
  bool Running(int32_t id) { return view.Manager().Current().id == id; }
  void ExpectMovedTo(double x, double y) {
    ASSERT_TRUE(view.moved.has_value());
    EXPECT_NEAR(view.moved->x, x, 1e-9);
    EXPECT_NEAR(view.moved->y, y, 1e-9);
  }
  // A line input in progress from (x, y): the rubber band's base point.
  void DrawingALineFrom(double x, double y) {
    lineInput->baseX = x;
    lineInput->baseY = y;
    view.Manager().Execute(view, 1205, 1);
  }

  RecordingView view;
  LineInput* lineInput = nullptr;
};

TEST_F(PointConstructionTest, TheMenuOffersTheFourConstructionsAndKnowsAboutLineInput) {
  Start(1030);
  ASSERT_EQ(view.menu.size(), 4u);
  EXPECT_EQ(view.menu[0].first, 1800);
  EXPECT_EQ(view.menu[3].first, 1803);
  EXPECT_EQ(view.menu[1].second, Prompt(13492));
  EXPECT_EQ(PointConstructionLineInput(), 0);
  EXPECT_FALSE(Running(1030));
  DrawingALineFrom(10, 30);
  Start(1030);
  EXPECT_EQ(PointConstructionLineInput(), 1);
}

TEST_F(PointConstructionTest, TheCentreOfAPickedCircle) {
  Start(1800);
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13491));
  Click(70, 61);
  ExpectMovedTo(70, 50);
  EXPECT_FALSE(Running(1800));
  Start(1800);
  Click(20, 11);  // a line has no centre: the construction ends without a move
  EXPECT_FALSE(view.moved.has_value());
  EXPECT_FALSE(Running(1800));
}

TEST_F(PointConstructionTest, TheIntersectionOfTwoPickedFigures) {
  Start(1801);
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13493));
  Click(20, 10.5);
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13494));
  Click(20, 10.5);  // the same figure again: refused, still waiting
  EXPECT_TRUE(Running(1801));
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13494));
  Click(30.5, 25);
  ExpectMovedTo(30, 10);
  EXPECT_FALSE(Running(1801));
}

TEST_F(PointConstructionTest, TwoCandidatesWaitForAChoiceAndBackspaceReturnsToTheFirstFigure) {
  Start(1801);
  Click(70, 61);
  view.Manager().InputKey(view, kCodeBackspace);
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13493));
  EXPECT_EQ(CPKONS().remembered, 0);
  Click(70, 61);   // c1
  Click(84, 61);   // c2
  EXPECT_EQ(view.Manager().GetCurrentPrompt(), Prompt(13815));
  Click(77, 44);
  ExpectMovedTo(77, 50 - std::sqrt(51.0));
}

TEST_F(PointConstructionTest, PerpendicularFeetOnLinesAndCircles) {
  DrawingALineFrom(20, 30);
  Start(1802);
  Click(40, 10.5);
  ExpectMovedTo(20, 10);
  EXPECT_FALSE(Running(1802));

  DrawingALineFrom(70, 75);
  Start(1802);
  Click(79.9, 52);  // c1: the near and the far point on the line through the centre
  EXPECT_TRUE(Running(1802));
  EXPECT_FALSE(view.moved.has_value());
  Click(70, 41);
  ExpectMovedTo(70, 40);
}

TEST_F(PointConstructionTest, ExtendingTheLineBeingDrawnToAFigure) {
  DrawingALineFrom(10, 30);
  view.Track().effectiveX = 12;
  view.Track().effectiveY = 30;
  Start(1030);  // the menu remembers the cross-hair
  Start(1803);
  EXPECT_TRUE(Running(1803));
  Click(30.5, 20);
  ExpectMovedTo(30, 30);
}

TEST_F(PointConstructionTest, AParameterChangeEndsTheConstruction) {
  Start(1801);
  Click(20, 10.5);
  view.Manager().InputParameter(view, 5007);
  EXPECT_FALSE(Running(1801));
  EXPECT_EQ(CPKONS().remembered, 0);
}

}  // namespace

namespace {

TEST_F(PointConstructionTest, TheKernelsRedrawShowsTheFeedbackAgain) {
  ScreenKernelServices screen;
  const Installed kernel(SetKernelServices, &screen);
  RecordingOutput out(100, 100, Box(0, 0, 100, 100));
  const ScopedValue output(g_curOutput, &out);
  Start(1803);  // the helper line of the extension
  ASSERT_EQ(CPKONS().pkonsKind, 1);
  const std::size_t drawn = out.primitives.size();
  EXPECT_GT(drawn, 0u);
  NEUZEIGHILFS();  // the picture was drawn anew: the helper line comes back
  EXPECT_GT(out.primitives.size(), drawn);
}

}  // namespace
