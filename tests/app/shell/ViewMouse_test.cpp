// The drawing view's pan buttons, drag-panning and wheel.
#include "app/shell/MouseSettings.h"
#include "app/shell/OrvEingabe.h"
#include "SizedView.h"
#include "commands/CommandManager.h"
#include "geom/Box.h"
#include "graphics/GraphikOutput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Counter : public Command {
 public:
  explicit Counter(int& n) : n(n) {}
  int32_t Start(GraphikInput&, int32_t, int32_t) override {
    ++n;
    return 0;
  }
  int& n;
};

// The view: 200 x 100 pixels on the whole-drawing window (0, 0)-(200, 100)
// zoomed to its middle, with the mouse inside and the focus.
class ViewMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMouseSettings();
    const int32_t pan[1] = {kPanCode};
    SetMouseButtonList(kButtonRight, 1, pan);
    view = std::make_unique<SizedView>();
    view->Manager().Register(kPanCode, 0, std::make_unique<Counter>(delivered));
    view->CreateOutput();
    view->StoreSavedWindow(0, Box(0, 0, 200, 100));
    view->SelectSavedWindow(0, 0);
    view->ZoomToBox(Box(50, 25, 150, 75));
    view->OnSetFocus();
    view->OnMouseMoveFlags(0, 100, 50);
  }
  void TearDown() override {
    view.reset();
    ResetMouseSettings();
  }
  Box Window() const { return view->Output()->Window(); }

  int delivered = 0;
  std::unique_ptr<SizedView> view;
};

TEST_F(ViewMouse, APanButtonDeliversNoCodesAndDragsThePicture) {
  ASSERT_TRUE(RightButtonPans());
  view->OnRButtonDownPan(100, 50, 0);
  EXPECT_EQ(delivered, 0);
  const Box before = Window();
  // Ten pixels to the right at about half a unit a pixel: the picture follows.
  view->OnMouseMoveFlags(kMouseRight, 110, 50);
  const Box moved = Window();
  EXPECT_NEAR(moved.xmin, before.xmin - 5.0, 0.1);
  EXPECT_DOUBLE_EQ(moved.xmax - moved.xmin, before.xmax - before.xmin);
  EXPECT_DOUBLE_EQ(moved.ymin, before.ymin);
  // Another button held at the same time is no pan.
  view->OnMouseMoveFlags(kMouseRight | kMouseShift, 130, 50);
  EXPECT_DOUBLE_EQ(Window().xmin, moved.xmin);
}

TEST_F(ViewMouse, ADragStopsAtTheWholeDrawingWindow) {
  const double width = Window().xmax - Window().xmin;
  view->OnMouseMoveFlags(kMouseRight, 199, 50);
  EXPECT_NEAR(Window().xmin, 0.0, 1e-9);
  EXPECT_DOUBLE_EQ(Window().xmax - Window().xmin, width);
  // Entirely blocked: the window stays.
  view->OnMouseMoveFlags(0, 100, 50);
  view->OnMouseMoveFlags(kMouseRight, 150, 50);
  EXPECT_NEAR(Window().xmin, 0.0, 1e-9);
}

TEST_F(ViewMouse, TheWholeDrawingWindowNeitherPansNorTakesTheWheel) {
  view->SelectSavedWindow(0, 0);
  view->OnMouseMoveFlags(kMouseRight, 150, 50);
  EXPECT_NEAR(Window().xmin, 0.0, 1e-9);
  EXPECT_EQ(view->OnMouseWheel(0, 120, 100, 50), 0);
}

TEST_F(ViewMouse, WheelNotchesRunTheWheelCommand) {
  WheelRemainder() = 0;
  EXPECT_EQ(view->OnMouseWheel(0, 60, 100, 50), 1);
  EXPECT_NEAR(Window().ymin, 25.0, 1e-9);
  // The second half notch makes one: the window scrolls up by a twentieth.
  EXPECT_EQ(view->OnMouseWheel(0, 60, 100, 50), 1);
  EXPECT_NEAR(Window().ymin, 27.5, 1e-9);
  // Shift reported but no longer held: nothing, the notch is used up.
  EXPECT_EQ(view->OnMouseWheel(kMouseShift, 120, 100, 50), 1);
  EXPECT_NEAR(Window().ymin, 27.5, 1e-9);
  EXPECT_EQ(WheelRemainder(), 0);
}

}  // namespace
