#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>

#include "geom/Punkt3D.h"

#include "kernel/kernel_state.h"
#include "kernel/views.h"
#include "ModelObjectEnv.h"
#include "model/SectionDefinition.h"

namespace {

// Parameters kept by their kernel number, and the windows handed over.
class ParamServices : public RecordingServices {
 public:
  double GETPAR(int32_t n) override { return values[n]; }
  int32_t IGTPAR(int32_t n) override { return static_cast<int32_t>(values[n]); }
  void PUTPAR(int32_t n, double value) override { values[n] = value; }
  void SETZOOMBOXES(int32_t number, const double windows[10][4]) override {
    handedNumber = number;
    std::memcpy(handed, windows, sizeof handed);
    KernelServices::SETZOOMBOXES(number, windows);
  }
  std::map<int32_t, double> values;
  int32_t handedNumber = 0;
  double handed[10][4] = {};
};

class SectionDefinition : public ModelObjectTest {
 protected:
  void SetUp() override {
    ModelObjectTest::SetUp();
    previous_ = SetKernelServices(&params);
    const double window[4] = {0, 0, 100, 80};
    std::memcpy(CALLG.view.windows[0], window, sizeof window);
    CALLG.view.windowNumber = 1;
    params.values[320] = 1;  // window by line
    params.values[787] = 1.2;
  }
  void TearDown() override {
    SetKernelServices(previous_);
    ModelObjectTest::TearDown();
  }
  static Punkt3D View(double x, double y, double z) {
    Punkt3D p;
    TRAFPKT(CALLG.view.worldToView, x, y, z, p.x, p.y, p.z);
    return p;
  }

  ParamServices params;

 private:
  KernelServices* previous_ = nullptr;
};

TEST_F(SectionDefinition, SectionByLineLooksAcrossTheLineWithItsDepth) {
  struct Case {
    const char* what;
    bool side;
    double sx, sy;
    double depth;
  };
  for (const Case& c : {Case{"side point", true, 4, -3, 3}, Case{"on the line", true, 2, 0, 1e10},
                        Case{"none", false, 0, 0, 100000}}) {
    SCOPED_TRACE(c.what);
    CALLG.view.kind = 0;
    KernelIdentity(CALLG.view.worldToView);
    KernelIdentity(CALLG.view.viewToWorld);
    int32_t error = 1;
    SCHNLINIE(0, 0, 10, 0, error);
    ASSERT_EQ(error, 0);
    EXPECT_NEAR(params.values[446], kKernelPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(params.values[35], 1.2);
    if (c.side) SCHNSEITE(c.sx, c.sy);
    SCHNENDE();
    EXPECT_EQ(CALLG.view.kind, 6);
    EXPECT_EQ(params.values[31], 7);
    EXPECT_DOUBLE_EQ(CALLG.view.lowerLimit, -c.depth);
    EXPECT_DOUBLE_EQ(CALLG.view.upperLimit, 0);
    // The line's midpoint on the picture's centre, the line along view x,
    // world up along view y, the far side of the line behind the plane.
    const Punkt3D m = View(5, 0, 1.2);
    EXPECT_NEAR(m.x, 50, 1e-9);
    EXPECT_NEAR(m.y, 40, 1e-9);
    EXPECT_NEAR(m.z, 0, 1e-9);
    const Punkt3D along = View(6, 0, 1.2), up = View(5, 0, 2.2), behind = View(5, 2, 1.2);
    EXPECT_NEAR(along.x - m.x, 1, 1e-9);
    EXPECT_NEAR(up.y - m.y, 1, 1e-9);
    EXPECT_NEAR(behind.z - m.z, -2, 1e-9);
    // 1.2 line lengths wide, from 0.1 line lengths below the line.
    EXPECT_EQ(params.handedNumber, 2);
    EXPECT_NEAR(params.handed[1][0], 44, 1e-9);
    EXPECT_NEAR(params.handed[1][1], 39, 1e-9);
    EXPECT_NEAR(params.handed[1][2], 56, 1e-9);
    EXPECT_NEAR(params.handed[1][3], 49, 1e-9);
    EXPECT_GT(params.handed[2][0], params.handed[2][2]);
    // The matrices stay each other's inverse.
    Punkt3D back;
    TRAFPKT(CALLG.view.viewToWorld, behind.x, behind.y, behind.z, back.x, back.y, back.z);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 2, 1e-9);
    EXPECT_NEAR(back.z, 1.2, 1e-9);
    EXPECT_EQ(CALLG.auxGeo[0], 0);
    EXPECT_EQ(CALLG.auxGeo[6], 0);
  }
}

TEST_F(SectionDefinition, CoincidentPointsAreRefusedWithoutMessage) {
  int32_t error = 0;
  SCHNLINIE(3, 4, 3, 4, error);
  EXPECT_EQ(error, 1);
  EXPECT_EQ(CALLG.auxGeo[0], 0);
  EXPECT_TRUE(params.messages.empty());
}

TEST_F(SectionDefinition, ElevationWindowOfThreePointInputSpansTwoLineLengths) {
  params.values[320] = 2;
  params.values[786] = 0;
  params.values[36] = kKernelPi / 2;
  int32_t error = 1;
  ANSILINEING(0, 0, 0, 10, error);
  ASSERT_EQ(error, 0);
  ANSIENDE(error);
  EXPECT_EQ(CALLG.view.kind, 7);
  EXPECT_EQ(params.values[31], 8);
  const Punkt3D a = View(0, 0, 0), b = View(0, 10, 0);
  EXPECT_NEAR(b.x - a.x, 10, 1e-9);
  EXPECT_NEAR(params.handed[1][0], a.x, 1e-9);
  EXPECT_NEAR(params.handed[1][2], b.x + 10, 1e-9);
  EXPECT_NEAR(params.handed[1][3], a.y + 20, 1e-9);
}

}  // namespace
