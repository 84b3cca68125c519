#include "graphics/WalkGround.h"

#include "graphics/ScreenStartup.h"
#include "kernel/element_list.h"
#include "graphics/VisitorGehTest.h"
#include "kernel/face_lists.h"
#include "kernel/face_pick.h"
#include "kernel/kernel_state.h"
#include "kernel/object_table.h"
#include "model/AoLeer.h"
#include "model/AoLine.h"
#include "model/AoVoll.h"
#include "store/MemMem.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"
#include "support/QuadFaces.h"
#include "tests/kernel/KernelStateReset.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kUp = 0x26, kLeft = 0x25, kEnd = 0x23;

class WalkGround : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetKernelState();
    InitScreenKinds();
  }
  void TearDown() override {
    ResetKernelState();
    StoreTest::TearDown();
  }
  // A level slab face at height z over the rectangle, as the face of a solid
  // in the drawing; tilted by slope (height per unit x) when given.
  static int32_t Floor(double z, double x0, double y0, double x1, double y1, double slope = 0, int32_t holes = 0) {
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    int32_t pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = PktMemNew(xs[i], ys[i], z + slope * (xs[i] - x0));
    int32_t record = 0, solid = 0;
    PUTVOLL(record, 0, 0, 0, LISPUSH(0, Area(3, pts)), holes, 0);
    NEWOBJ(solid, 2, 1, 1, record);
    ADDOBJ(solid);
    return solid;
  }
  // An area of the subtype on four points, counter-clockwise from above.
  static int32_t Area(int32_t subtype, const int32_t* pts) {
    const int32_t area = QuadFace(subtype, pts);
    EXPECT_NE(area, 0);
    return area;
  }
  // A stair hole from (x0, y0) to (x1, y1) in a floor at height z: a void
  // whose opening face lies in the floor's plane.
  static int32_t Hole(double z, double x0, double y0, double x1, double y1) {
    const int32_t pts[4] = {PktMemNew(x0, y0, z), PktMemNew(x1, y0, z), PktMemNew(x1, y1, z), PktMemNew(x0, y1, z)};
    int32_t record = 0, hole = 0;
    PUTLEER(record, 0, 0, LISPUSH(0, Area(7, pts)), 0, 0);
    NEWOBJ(hole, 2, 4, 1, record);
    return LISPUSH(0, hole);
  }
};

TEST_F(WalkGround, GroundCheckFollowsStepsDropsAndRefusesWhatLiesOutOfReach) {
  Floor(0, 0, 0, 10, 10);
  Floor(-1, 10, 0, 20, 10);
  Floor(-5, 20, 0, 30, 10);
  Floor(5, 40, 0, 50, 10);
  Floor(8, 60, 0, 70, 10);
  Floor(0, 80, 0, 90, 10, 0.5);  // a ramp
  struct Case {
    const char* what;
    double x1, x2, eye;
    int32_t status;
    double after;
  };
  const Case cases[] = {
      {"level floor", 5, 5.5, 1.7, 0, 1.7},
      {"a step down", 9.8, 10.3, 1.7, 0, 0.7},
      {"a drop of 4 falls", 19.8, 20.3, 0.7, 1, -3.3},
      {"no floor", 29.8, 35, -3.3, kNoFloor, -3.3},
      {"a rise within a long step", 35, 41, 1.7, 1, 6.7},
      {"a floor within 4 steps above", 39.5, 41, 1.7, 0, 6.7},
      {"a floor further above", 59.5, 61, 1.7, kNoFloor, 1.7},
      {"short steps search 1.6 up", 79, 80.2, 0.3, 0, 1.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    double eye = c.eye;
    int32_t status = -1;
    GEHBODEN(c.x1, 5, c.x2, 5, eye, status);
    EXPECT_EQ(status, c.status);
    EXPECT_NEAR(eye, c.after, 1e-9);
  }
  EXPECT_EQ(CALLG.view.kind, 0);
}

TEST_F(WalkGround, TheWalkTestFindsFloorAndCeilingAndFallsThroughAStairHole) {
  Floor(0, 0, 0, 10, 10);
  Floor(0.5, 0, 0, 10, 10);
  Floor(3, 0, 0, 10, 10, 0, Hole(3, 4, 4, 6, 6));
  Floor(6, 0, 0, 10, 10);
  struct Case {
    const char* what;
    double x, y;
    double floor;
    double ceiling;  // 1e20: none
  } cases[] = {
      {"the higher of two floors below the limit, the next above", 2, 2, 0.5, 3},
      {"in the stair hole the ceiling is the next floor up", 5, 5, 0.5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GEHZUSTAND = KernelWalkState{};
    GEHZUSTAND.x = c.x;
    GEHZUSTAND.y = c.y;
    GEHZUSTAND.stepLimit = 2;
    RunGehTest();
    EXPECT_NEAR(GEHZUSTAND.floor, c.floor, 1e-9);
    EXPECT_NE(GEHZUSTAND.floorFace, 0);
    EXPECT_NEAR(GEHZUSTAND.ceiling, c.ceiling, 1e-9);
  }
  // Walking on the upper floor into the hole is a fall to the floor below.
  double eye = 3 + kEyeHeight;
  int32_t status = -1;
  GEHBODEN(3, 5, 4.5, 5, eye, status);
  EXPECT_EQ(status, 1);
  EXPECT_NEAR(eye, 0.5 + kEyeHeight, 1e-9);
  eye = 3 + kEyeHeight;
  GEHBODEN(3, 5, 3.5, 5, eye, status);
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(eye, 3 + kEyeHeight, 1e-9);
}

TEST_F(WalkGround, StepsGoAlongTheLineOfSightAndToItsSides) {
  Floor(0, -50, -50, 50, 50);
  const Punkt3D eye{0, 0, 1.7}, target{0, 10, 1.7};
  const WalkStepResult up = WalkStep(eye, target, kUp, 0.5, true);
  EXPECT_NEAR(up.next.x, 0, 1e-12);
  EXPECT_NEAR(up.next.y, 0.5, 1e-12);
  EXPECT_EQ(up.outcome, 0);
  const WalkStepResult left = WalkStep(eye, target, kLeft, 0.5, false);
  EXPECT_NEAR(left.next.x, -0.5, 1e-12);
  EXPECT_NEAR(left.next.y, 0, 1e-12);
  const WalkStepResult back = WalkStep(eye, target, kEnd, 1, false);
  EXPECT_NEAR(back.next.x, -1, 1e-12);
  EXPECT_NEAR(back.next.y, -1, 1e-12);
  // Eye and target in one place: the step goes along x.
  EXPECT_NEAR(WalkStep(eye, eye, kUp, 2, false).next.x, 2, 1e-12);
}

TEST_F(WalkGround, AFallTakesOneSecondAndEndsOnTheFloor) {
  struct Case {
    const char* what;
    std::vector<double> frames;  // time since start of each frame after the first
  };
  for (const Case& c : {Case{"even frames", {100, 350, 600, 850, 1100}},
                        Case{"one late frame", {1500}},
                        Case{"many small frames", {10, 20, 30, 500, 990, 999, 1000}}}) {
    SCOPED_TRACE(c.what);
    FallMotion fall;
    fall.Begin(Punkt3D{0, 0, 10}, Punkt3D{1, 2, 1.7});
    FallMotion::Frame first = fall.Next(0, 0);
    EXPECT_DOUBLE_EQ(first.move.x, 1);
    EXPECT_DOUBLE_EQ(first.move.y, 2);
    EXPECT_DOUBLE_EQ(first.move.z, 0);
    double z = 10, last = 0;
    bool done = false;
    for (double t : c.frames) {
      ASSERT_FALSE(done);
      const FallMotion::Frame f = fall.Next(t, t - last);
      last = t;
      z += f.move.z;
      EXPECT_GE(z, 1.7 - 1e-12);
      // At constant speed: never ahead of 8.3 per second.
      EXPECT_GE(z, 10 - 8.3 * t / 1000 - 1e-9);
      done = f.done;
    }
    EXPECT_TRUE(done);
    EXPECT_NEAR(z, 1.7, 1e-9);
    EXPECT_EQ(fall.State(), 0);
  }
}

}  // namespace
