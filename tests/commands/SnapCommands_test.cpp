#include "commands/SnapCommands.h"

#include "SnapDrawing.h"
#include "commands/CommandManager.h"
#include "commands/CommandTable.h"
#include "commands/GraphikInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// A view that keeps where the cross-hair was sent.
class RecordingView : public GraphikInput {
 public:
  int32_t MoveCursorTo(double x, double y, int32_t keep) override {
    moved = Punkt3D(x, y, keep);
    return 1;
  }
  std::optional<Punkt3D> moved;
};

class SnapCommandsTest : public SnapDrawingTest {
 protected:
  void SetUp() override {
    SnapDrawingTest::SetUp();
    RegisterTableCommands(view.Manager(), {1013, 1033, 1034, 1035});
  }
  // Runs the command with the mouse at (x, y).
  std::optional<Punkt3D> Press(int32_t id, double x, double y) {
    view.moved.reset();
    view.Track().rawX = x;
    view.Track().rawY = y;
    view.Manager().Execute(view, id, 0);
    view.Manager().ProcessQueue(view);
    return view.moved;
  }
  RecordingView view;
};

TEST_F(SnapCommandsTest, EachKeyMovesTheCrossHairToItsPoint) {
  BuildDrawing();
  const double r = std::sqrt(0.5) * 10;
  struct Case {
    std::string what;
    int32_t id;
    double x, y, ex, ey;
  };
  const Case cases[] = {
      {"F3 nearest point", 1013, 49, 11, 50, 10},
      {"F5 nearest object", 1033, 20, 12, 20, 10},
      {"F4 intersection", 1034, 31, 11, 30, 10},
      {"F6 halving point of a line", 1035, 15, 11, 30, 10},
      {"F6 halving point of an arc", 1035, 27.5, 67.5, 20 + r, 60 + r},
  };
  for (const Case& c : cases) {
    const auto moved = Press(c.id, c.x, c.y);
    ASSERT_TRUE(moved.has_value()) << c.what;
    EXPECT_NEAR(moved->x, c.ex, 1e-9) << c.what;
    EXPECT_NEAR(moved->y, c.ey, 1e-9) << c.what;
    EXPECT_EQ(moved->z, 1) << c.what;  // the keep flag
  }
}

TEST_F(SnapCommandsTest, NothingToSnapLeavesTheCrossHair) {
  BuildDrawing();
  EXPECT_FALSE(Press(1035, 70, 61).has_value());  // a full circle has no halving point
  SETOBJLIS(0);
  for (int32_t id : {1013, 1033, 1034, 1035}) EXPECT_FALSE(Press(id, 50, 50).has_value()) << id;
}

}  // namespace
