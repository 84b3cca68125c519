// Markers in views with depth limits: a marker outside the limits is not
// drawn, one inside them and any in a view without limits is.
#include "graphics/ScreenStartup.h"
#include "graphics/VisitorGraf.h"
#include "model/AoMarker.h"
#include "store/PktMem.h"
#include "store/StoreTestEnv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class MarkerLines : public VisitorGraf {
 public:
  void LineOut(const Punkt3D& a, const Punkt3D&, int32_t, int32_t) override { centres.push_back(a); }
  std::vector<Punkt3D> centres;
};

class MarkerDepthTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    InitScreenKinds();
  }
};

TEST_F(MarkerDepthTest, OnlyMarkersWithinTheDepthLimitsAreDrawn) {
  struct Case {
    int32_t viewKind;
    double z;
    bool drawn;
  } cases[] = {
      {6, 1.0, true}, {6, 2.0, true}, {6, 5.0, false}, {6, -0.5, false},  // a section: limits 0 to 2
      {0, 5.0, true},                                                     // the top view has none
  };
  for (const Case& c : cases) {
    MarkerLines v;
    v.View().viewKind = c.viewKind;
    v.View().depthLow = 0.0;
    v.View().depthHigh = 2.0;
    Ao::Marker marker;
    marker.layer = 1;
    marker.point = PktMemNew(5, 5, c.z);
    marker.size = 0.5;
    marker.Draw(v);
    EXPECT_EQ(!v.centres.empty(), c.drawn) << c.viewKind << " " << c.z;
  }
}

}  // namespace
